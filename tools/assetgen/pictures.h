// The game's pictures, made from code.
#pragma once

#include "image_writers.h"

#include <string>

Picture wallTexture(int look = 0);     // 128 x 128, game palette, tiles both ways
Picture skyPicture(int look = 0);      // 1440 x 240, game palette, repeats every 959 columns
Picture paletteSwatch();               // 16 x 16 blocks showing every palette index
Picture titleBackground();             // 640 x 480, title palette
Picture titleWall();                   // title palette, 255 transparent
Picture monsterPicture(int rampFirst); // 80 x 80, title palette, 255 transparent
// A word in big gold letters with a dark outline, 255 around it.
Picture titleWord(const std::string& fontFile, const char* word, int pixelSize);
