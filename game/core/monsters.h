// Monsters: walking straight until blocked, then a new random heading; killing on
// contact.
#pragma once

#include <cstdint>

constexpr float MONSTER_SPEED = 2.5e-6f; // cells per microsecond
constexpr float MONSTER_STEP_LIMIT = 1.0f;
constexpr float KILL_DISTANCE_SQUARED = 0.5f;

void moveMonsters(uint32_t dt);
// True when object n is a monster within the kill distance of the player.
bool monsterCatches(int n);
