// Question file to pack, in one place: the tool, the game's --quiz, the page's "Eigenes
// Quiz" and the editor's dialog all make their packs here, by the same rules.
#pragma once

#include "quiz/quiz_pack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the caller sets over the file's own settings lines; unset keeps the file's.
struct PackOptions {
    std::optional<Difficulty> difficulty;
    std::optional<uint64_t> seed;
    bool learning = false; // learning mode even when the file does not ask for it
    MessageLanguage language = MessageLanguage::English;
    // The quiz's name in its pack; unset: the file name's stem.
    std::optional<std::string> quizName;
};

struct MadePack {
    Quiz quiz;                         // the questions, the file's settings, its notes
    QuizSettings used;                 // the settings the pack was made with
    std::vector<LevelData> levels;     // one per question
    PackIdentity identity;             // the quiz's name and the SHA-256 of its text
    std::vector<PackFile> files;       // levels, list, table, marks, manifest
    std::vector<std::string> problems; // refusals, each naming the file and line
    bool cancelled = false;            // progress said stop: nothing was made
    bool made() const { return problems.empty() && !cancelled; }
};

// The quiz's identity in its pack: the name options give, else name's stem ("quiz" for
// none or a hidden one), and the SHA-256 of bytes.
PackIdentity quizIdentity(const std::string& bytes, const std::string& name,
                          const PackOptions& options = {});
// The pack for a question file's bytes; name names the file in messages. progress is
// told after each maze and may stop the run. Nothing is written.
MadePack makePack(const std::string& bytes, const std::string& name, const PackOptions& options,
                  const PackProgress& progress = {});
