// --quiz FILE: a question file becomes a pack in the user's packs folder (made once for
// each content, so that its highscore table stays), or a pack folder is played as it is.
#pragma once

#include <string>

// The pack folder to play for path; empty with the problem (file and line) when the
// question file cannot become a pack.
std::string packForQuiz(const std::string& path, std::string* problem);
