// The sky strip over the upper half of the view; it turns with the heading.
#pragma once

constexpr double SKY_DEGREES_TO_PIXELS = 5.357541899; // 959 pixels for 179 degrees
constexpr int SKY_WIDTH = 479;
constexpr int SKY_HEIGHT = 239;
constexpr int SKY_LEFT = 160;

// The source column of the strip for a heading.
int skySourceColumn(int viewAngle);
void drawSky();
