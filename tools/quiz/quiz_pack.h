// A level pack from a quiz: one generated level per question, sizes and route times
// growing over the pack, written into a new folder with its level list and an empty
// highscore table (through a temporary folder, renamed at the end).
#pragma once

#include "level_check.h"
#include "level_generator.h"
#include "quiz_text.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Difficulty { Leicht, Normal, Schwer };

bool parseDifficulty(const std::string& word, Difficulty* difficulty);
// The plan of question i of count: size, target time, decoys and monsters.
LevelPlan planFor(const std::string& answer, size_t i, size_t count, Difficulty difficulty);
// The levels of the pack, generated (repeatable for a seed).
std::vector<LevelData> generatePack(const std::vector<QuizQuestion>& questions,
                                    Difficulty difficulty, uint64_t seed);
// Writes the pack into outDir, which must not exist yet (or be empty). False with
// the problem; nothing is left behind then.
bool writePack(const std::vector<LevelData>& levels, const std::string& outDir,
               std::string* problem);
// The file name of level i (from 0) of a pack.
std::string packLevelName(size_t i);
