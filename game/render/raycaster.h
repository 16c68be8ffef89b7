// The wall pass: one ray per view column through the grid, a textured column for
// the first wall it meets, and the objects it crosses on the way.
#pragma once

#include "game/core/world_state.h"

#include <cstdint>

struct RayHit {
    float hitX;
    float hitY;
    float texCoord; // 0..1 along the wall face
};

// Quadrants by the ray's signs; the axis cases stand for rays with rayX or rayY 0.
enum RayQuadrant : int {
    QUADRANT_PLUS_X_PLUS_Y = 1,
    QUADRANT_MINUS_X_PLUS_Y = 2,
    QUADRANT_MINUS_X_MINUS_Y = 3,
    QUADRANT_PLUS_X_MINUS_Y = 4,
    AXIS_PLUS_X = 5,
    AXIS_MINUS_X = 6,
    AXIS_PLUS_Y = 7,
    AXIS_MINUS_Y = 8,
};

struct ObjectColumns {
    int first; // -1: not seen in this frame
    int last;
};

constexpr int TEXTURE_SIZE = 128;

// Set while one column is cast; slot 0 takes the crossings of empty cells.
extern int32_t objectSeen[MAX_OBJECTS + 1];
extern ObjectColumns objectColumns[MAX_OBJECTS + 1];

// The quadrant of a ray and its slope rayY / rayX (1000 when rayX is 0).
RayQuadrant rayQuadrant(float rayX, float rayY, float* slope);
// Casts from the player's position; cells outside the grid stop the ray like walls.
RayHit castRay(float slope, RayQuadrant quadrant);
// One textured column: rows max(top, 1) .. min(bottom, H) at screen column x.
void drawWallColumn(float texCoord, int top, int bottom, int x, const uint8_t* texels);
// The whole wall pass for the current pose.
void castWalls();
// Marks every object as not seen (level start, and every frame).
void resetObjectColumns();
