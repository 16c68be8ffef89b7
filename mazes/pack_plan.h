// The plan of a level pack: sizes, route times, decoys and monsters growing from the
// first question to the last, by difficulty.
#pragma once

#include "mazes/maze_generator.h"

#include <cstdint>
#include <string>

// Shipped: the game's own pack (10 to 27 cells, routes of 25 to 60 s at a person's pace,
// at most 70 % of a level's 101 s).
enum class Difficulty { Leicht, Normal, Schwer, Shipped };

bool parseDifficulty(const std::string& word, Difficulty* difficulty);
// The plan of question i of count: size, target time, decoys and monsters.
LevelPlan planFor(const std::string& answer, size_t i, size_t count, Difficulty difficulty);
// A single level of size n planned as the shipped pack plans a level of that size.
LevelPlan planForSize(const std::string& answer, int n);
// The generator's seed for question i of a pack made with seed.
uint64_t packLevelSeed(uint64_t seed, size_t i);
