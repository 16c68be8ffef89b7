// Draws one model at a pose: BSP walk back to front with back-face culling, corners
// projected to the screen, each polygon scan-converted into a table of x extremes
// per row and filled flat (letters, monster) or shaded (the alternative monster).
#pragma once

constexpr int EDGE_TABLE_ROWS = 1000;
constexpr int SHADE_CENTRE = 20;
constexpr float SHADE_RANGE = 10.0f;

// The palette colour of a shaded pixel of light intensity -1..1 (beyond is clamped):
// SHADE_CENTRE less the shade, truncated toward zero.
int shadedColour(float intensity);

struct ModelPose {
    int modelSlot;
    float eyeX, eyeY, eyeHeight;
    float objectX, objectY, objectZ;
    int objectAngle; // 0..360
    int viewIndex;   // 360 - viewAngle
    int clipLeft, clipRight;
};

struct EdgeRow {
    int x1, x2; // 0: nothing recorded
    int vertexA1, vertexB1, vertexA2, vertexB2;
    int rowA1, rowB1, rowA2, rowB2;
};

extern ModelPose modelPose;
extern EdgeRow edgeTable[EDGE_TABLE_ROWS];

// Draws the model of modelPose within its clip columns.
void drawModel();
// The scan conversion's steps, exported for tests: one polygon edge into edgeTable,
// and a recorded polygon filled flat in its colour.
void walkEdge(float x0, float y0, float x1, float y1, int vertexA, int vertexB);
void fillFlat(int n);
