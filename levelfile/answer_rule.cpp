#include "levelfile/answer_rule.h"

#include "levelfile/level_limits.h"
#include "levelfile/text_encoding.h"

std::string answerProblem(const std::string& answer) {
    if (answer.empty()) return "the answer line holds no word";
    if (answer.size() > MAX_ANSWER_LETTERS)
        return "the answer '" + answer + "' is longer than 11 letters";
    for (char c : answer)
        if (c < 'A' || c > 'Z')
            return "the answer '" + answer + "' is not made of the capital letters A-Z";
    return "";
}

bool normaliseAnswer(const std::u32string& text, std::string* answer, std::string* problem) {
    answer->clear();
    for (char32_t c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == 0xA0 || c == '-') continue;
        if (c >= 'a' && c <= 'z')
            *answer += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            *answer += static_cast<char>(c);
        else if (c == U'ä' || c == U'Ä')
            *answer += "AE";
        else if (c == U'ö' || c == U'Ö')
            *answer += "OE";
        else if (c == U'ü' || c == U'Ü')
            *answer += "UE";
        else if (c == U'ß' || c == U'ẞ')
            *answer += "SS";
        else {
            *problem = "the answer holds '" + shownCharacter(c) +
                       "', which is not a letter A-Z (Ä, Ö, Ü and ß are written AE, OE, UE, SS)";
            return false;
        }
    }
    const size_t least = MIN_MADE_ANSWER_LETTERS, most = MAX_ANSWER_LETTERS;
    if (answer->size() < least || answer->size() > most) {
        *problem = "the answer " +
                   (answer->empty()
                        ? std::string("is empty")
                        : "'" + *answer + "' has " + std::to_string(answer->size()) + " letters") +
                   "; the game takes 3 to 11";
        return false;
    }
    return true;
}
