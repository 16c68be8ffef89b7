// A level pack from a quiz: one generated level per question, sizes and route times
// growing over the pack, written into a new folder with its level list and an empty
// highscore table (through a temporary folder, renamed at the end).
#pragma once

#include "mazes/pack_plan.h"
#include "quiz/quiz_text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Told after each maze (done of total); returning false stops the run.
using PackProgress = std::function<bool(size_t done, size_t total)>;
// The levels of the pack, generated (repeatable for a seed); empty when progress
// stopped the run.
std::vector<LevelData> generatePack(const std::vector<QuizQuestion>& questions,
                                    Difficulty difficulty, uint64_t seed,
                                    const PackProgress& progress = {});
// A file of a pack: its name in the pack's folder and its bytes.
struct PackFile {
    std::string name;
    std::string bytes;
};
// What a pack says of its quiz (in its manifest): the quiz's name and its key, the SHA-256
// of its question text. Empty in a pack made by hand or by an older version.
struct PackIdentity {
    std::string name;
    std::string key;
};
// The files of a pack: its levels, level list, an empty highscore table, the marks of the
// rules the settings ask for (learning mode, the game's rules, the monster keys) and the
// manifest with the quiz's identity.
std::vector<PackFile> packFiles(const std::vector<LevelData>& levels, const QuizSettings& settings,
                                const PackIdentity& identity = {});
// The identity the pack in folder's manifest names; empty fields where it names none.
PackIdentity readPackIdentity(const std::string& folder);
// A pack without an identity in its manifest (made by hand) is known by its list's and
// levels' bytes: a changed pack is another quiz. The 64 hex digits of their SHA-256.
std::string packContentKey(const std::string& folder);
// "<name>-<32 hex digits>": the folder of a quiz's pack among the user's packs, its name
// and the first 128 bits of its key (no two contents meet there, by chance or by design).
std::string packFolderOf(const PackIdentity& identity);
// Whether the pack in folder is whole: every file its manifest names with its size, or,
// for a pack made before manifests, its list and every level the list names. False
// with what is missing.
bool packComplete(const std::string& folder, std::string* missing);
// Writes the pack's files (packFiles) into outDir, which must not exist yet (or be empty).
// False with the problem; nothing is left behind then.
bool writePack(const std::vector<PackFile>& files, const std::string& outDir, std::string* problem);
// The file name of level i (from 0) of a pack.
std::string packLevelName(size_t i);
// The most levels a pack may have: their level list stays within what the game reads.
size_t maxPackLevels();
// False with the limit in problem when a pack of this many questions could not be
// played; asked before any maze is made.
bool packFitsTheGame(size_t questions, std::string* problem,
                     MessageLanguage language = MessageLanguage::English);
