// The map of the level in the HUD panel: walls once per level as a picture, the
// marks of the player (with the way they face) and the objects (letters with their
// letter where the squares are large enough) every frame.
#pragma once

constexpr int MAP_WALL_COLOUR = 46;
constexpr int MAP_LETTER_COLOUR = 45;
constexpr int MAP_MONSTER_COLOUR = 44;
constexpr int MAP_PLAYER_COLOUR = 219;

// Builds the wall picture for the current levelSize (1..34).
void drawMinimapBase();
void drawMinimap();
// Frame counter back to its start (a new initialisation).
void resetMinimap();
