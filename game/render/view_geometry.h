// The whole-degree sine and cosine tables and the view's projection constants.
#pragma once

constexpr int TRIG_ENTRIES = 361;                  // 0..360 degrees inclusive
constexpr double DEG_TO_RAD = 0.01745329277777778; // pi taken as 3.1415927, over 180
constexpr float EYE_HEIGHT = 0.25f;

extern float sinTable[TRIG_ENTRIES];
extern float cosTable[TRIG_ENTRIES];

struct ViewConstants {
    float wallScale;     // half height of a wall column at distance 1
    float rayEdgeOffset; // lateral offset of the outermost rays
    float rayStep;       // change of the lateral offset per column
};
extern ViewConstants viewConstants;

void initTrigTables();
// d must already lie in 0..360.
inline float sinDeg(int d) {
    return sinTable[d];
}
inline float cosDeg(int d) {
    return cosTable[d];
}
// Sets the projection constants for a screen of this size (the layout values,
// viewLeft and halfHeight among them, are computeLayout's).
void initViewConstants(int width, int height);
// a + 90 brought back into 0..359: the table angle of a heading's direction.
inline int headingToTableAngle(int heading) {
    const int a = heading + 90;
    return a > 359 ? a - 360 : a;
}
