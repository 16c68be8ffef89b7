// A quiz as one web page: the web game's page (every part of the game inside) with a
// pack put into its quiz element, which the page plays when it opens.
#pragma once

#include "quiz/quiz_pack.h"

#include <string>
#include <vector>

// The page's element a quiz goes into; empty in the page of the plain game.
constexpr const char* QUIZ_ELEMENT_START =
    "<script type=\"application/json\" id=\"tobralux-quiz\">";
constexpr const char* QUIZ_ELEMENT_END = "</script>";
// The name of the page the web build makes for this.
constexpr const char* QUIZ_PAGE_FILE = "tobralux-page.html";

std::string base64Of(const std::string& bytes);
// A JSON string of UTF-8 text; control characters and '<', '>', '&' escaped, so that no
// "</script>" can end the page's element early.
std::string jsonString(const std::string& utf8);
// "<name>-<32 hex digits of the files' SHA-256>": where a page keeps a quiz's pack among the
// user's packs (another difficulty of the same text is another pack).
std::string packFolderName(const std::string& name, const std::vector<PackFile>& files);
// The page with the quiz in it: {"name", "folder" (where the page keeps the pack: the name
// and a hash of its files), "files": {name: base64}}. False with the problem when the
// page has no (empty) quiz element.
bool pageWithQuiz(const std::string& page, const std::string& name,
                  const std::vector<PackFile>& files, std::string* out, std::string* problem);
