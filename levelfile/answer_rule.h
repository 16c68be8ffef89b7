// The answer rule: what the game can play (1 to 11 capital letters A-Z) and how what
// people type becomes such an answer (upper case, umlauts and ß spelled out).
#pragma once

#include <string>

#include "levelfile/messages.h"

// Empty when the game can play the answer, else why not (naming the character that is
// not a capital letter).
std::string answerProblem(const std::string& answer,
                          MessageLanguage language = MessageLanguage::English);
// The answer in the game's alphabet: upper case, Ä Ö Ü as AE OE UE, ß as SS, other
// accented Latin letters as their base letters (é as E, ñ as N, Æ and Œ as AE and OE),
// blanks and hyphens dropped. False with the problem for another character (a digit
// with the hint to write the number as a word) or a length outside 3 to 11 (what the
// generator and the quiz tool make).
bool normaliseAnswer(const std::u32string& text, std::string* answer, std::string* problem,
                     MessageLanguage language = MessageLanguage::English);
