// The quiz a class plays: a question file made into its pack (the one makePack) or a
// pack folder read as it is; its name and key, its files for the page and its questions
// as the results rows name them.
#pragma once

#include "quiz/quiz_pack.h"

#include <string>
#include <utility>
#include <vector>

struct ClassQuiz {
    std::string name, key; // key: the 16 hex digits the rows carry
    std::vector<PackFile> files;
    std::vector<std::pair<std::string, std::string>> questions; // (question, answer), UTF-8
};

// False with the problems (each naming its file and line) when path is neither.
bool classQuizOf(const std::string& path, ClassQuiz* quiz, std::string* problem);
