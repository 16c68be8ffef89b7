// A quiz file: UTF-8 text (Windows-1252 is detected and read too), one block per
// question separated by empty lines: the question's text (any length, any number of
// lines) and a last line "= ANSWER". Lines starting with '#' are comments; some of them
// carry the quiz's settings: "# Schwierigkeit: leicht|normal|schwer", "# Lernmodus: ja|nein",
// "# Startwert: N" (the seed), "# Spielregeln: Quiz|Spiel" (every question asked, or the
// game's GAME OVER) and "# Monster anhalten: ja|nein" (whether m and s work).
#pragma once

#include "levelfile/answer_rule.h"
#include "levelfile/level_limits.h"
#include "levelfile/text_encoding.h"
#include "mazes/pack_plan.h"

#include <cstdint>

#include <string>
#include <vector>
// The largest quiz file read: thousands of questions.
constexpr size_t MAX_QUIZ_BYTES = 4 * 1024 * 1024;

struct QuizQuestion {
    std::vector<std::string> lines; // Windows-1252, at most 3 of at most 35 characters
    std::string answer;             // A-Z, 3 to 11 letters
    int line = 0;                   // where the block starts
};

// What a pack of the quiz is made with unless the command line says otherwise.
struct QuizSettings {
    Difficulty difficulty = Difficulty::Normal;
    uint64_t seed = 1;
    bool learning = false;
    bool gameRules = false;   // a miss is GAME OVER, as in the game's own levels
    bool monsterKeys = false; // m and s work in the quiz's runs
};

struct Quiz {
    std::vector<QuizQuestion> questions;
    QuizSettings settings;
    std::vector<std::string> errors; // "<file>:<line>: <problem>"
    std::vector<std::string> notes;  // warnings: read as Windows-1252, a question twice
};

// Reads a quiz file's bytes; file names the file in messages, which are English for the
// tool and German for the editor.
Quiz readQuiz(const std::string& bytes, const std::string& file,
              MessageLanguage language = MessageLanguage::English);

// The text word-wrapped into at most three lines of at most 35 characters; false
// when it does not fit.
bool wrapQuestion(const std::u32string& text, std::vector<std::u32string>* lines);
