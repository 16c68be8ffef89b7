// A quiz file: UTF-8 text (Windows-1252 is detected and read too), one block per
// question separated by empty lines: the question's text (any length, any number of
// lines) and a last line "= ANSWER". Lines starting with '#' are comments.
#pragma once

#include <string>
#include <vector>

constexpr size_t QUESTION_COLUMNS = 35;
constexpr size_t QUESTION_LINES = 3;
constexpr size_t MIN_ANSWER_LETTERS = 3;
constexpr size_t MAX_QUIZ_ANSWER_LETTERS = 11;
// The largest quiz file read: thousands of questions.
constexpr size_t MAX_QUIZ_BYTES = 4 * 1024 * 1024;

struct QuizQuestion {
    std::vector<std::string> lines; // Windows-1252, at most 3 of at most 35 characters
    std::string answer;             // A-Z, 3 to 11 letters
    int line = 0;                   // where the block starts
};

struct Quiz {
    std::vector<QuizQuestion> questions;
    std::vector<std::string> errors; // "<file>:<line>: <problem>"
    std::string note;                // e.g. that the file was read as Windows-1252
};

// Reads a quiz file's bytes; file names the file in messages.
Quiz readQuiz(const std::string& bytes, const std::string& file);

// The answer in the game's alphabet: upper case, Ä Ö Ü as AE OE UE, ß as SS, blanks
// and hyphens dropped. False with the problem for another character or a length
// outside 3 to 11.
bool normaliseAnswer(const std::u32string& text, std::string* answer, std::string* problem);
// The text word-wrapped into at most three lines of at most 35 characters; false
// when it does not fit.
bool wrapQuestion(const std::u32string& text, std::vector<std::u32string>* lines);
// UTF-8 to code points; false when the bytes are not valid UTF-8.
bool decodeUtf8(const std::string& bytes, std::u32string* text);
// A code point as UTF-8 (for messages).
std::string utf8Of(char32_t c);
// Windows-1252 bytes for a text; false (with the first character it lacks) when the
// code page cannot hold a character.
bool toWindows1252(const std::u32string& text, std::string* bytes, char32_t* missing);
