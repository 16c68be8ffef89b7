// The looks of the mazes: a wall texture, a sky and their colours, chosen by the level's
// number: levels 1-5 the first look (the game's brick and day sky), 6-10 the second,
// 11-15 the third, 16-20 the fourth, then round again. Level files and lists keep their
// format: the number alone decides.
#pragma once

#include <string>

constexpr int LOOK_COUNT = 4;
constexpr int LEVELS_PER_LOOK = 5;

int lookOfLevel(int level);
// Loads every look and makes the first one current. The first must load, its texture
// 128 pixels wide and at least 128 high (false with the problem); a later look that
// does not load is said once and shows the first one's pictures.
bool loadLooks(std::string* problem);
// Makes look k current: the world's wall texture and sky, and the palette's colours.
void useLook(int look);
int currentLook();
