// The level list "tobralux.ini": read k of the list (a piece of at most 99 characters,
// see splitPieces) names the file of level k by its first word.
#pragma once

#include "levelfile/level_read.h"

#include <string>
#include <vector>

constexpr const char* LEVEL_LIST_FILE = "tobralux.ini";
// A pack that holds this file beside its list is played in learning mode: a miss starts
// the level again, the second one shows the answer, and a run never ends in GAME OVER.
constexpr const char* LEARNING_MODE_FILE = "lernmodus.txt";
// A quiz pack asks every question: a miss shows the answer and the next question follows.
// With this file it plays by the game's own rules instead (a miss is GAME OVER).
constexpr const char* GAME_RULES_FILE = "spielregeln.txt";
// In a quiz run m (monsters stop) and s (their other look) do nothing unless the pack
// holds this file.
constexpr const char* MONSTER_KEYS_FILE = "monster-anhalten.txt";
// A made pack's files and their sizes, one "<name> <bytes>" a line (its table, which
// play changes, not among them): a pack is used only when they are all there.
constexpr const char* PACK_MANIFEST_FILE = "inhalt.txt";

// The first word of read k (from 1). False with the reason in problem ("<list>:<k>:
// ...") when the line or the word is missing, the name is longer than 31 characters,
// or it leaves the list's folder (absolute, or with ".."); path only names the list.
bool levelNameAt(const std::vector<Piece>& pieces, int k, const char* path, std::string* name,
                 std::string* problem);
// The list's reads, or false with the problem ("<path>: the level list ...").
bool readLevelList(const std::string& path, std::vector<Piece>* pieces, std::string* problem);
// A list naming these files, CR LF after each.
std::string levelListText(const std::vector<std::string>& names);
