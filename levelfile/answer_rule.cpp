/*
 * Decides whether a word can be played and turns typed text into one that can. answerProblem takes
 * a finished answer in Windows-1252 and changes nothing, while normaliseAnswer takes Unicode text
 * and builds the answer piece by piece through spelledOut. The first character without a spelling
 * goes to characterProblem, a result of the wrong length to lengthProblem; both only word the
 * message. What normaliseAnswer accepts also passes answerProblem, since it holds 3 to 11 letters
 * A-Z.
 */
#include "levelfile/answer_rule.h"

#include "levelfile/level_limits.h"
#include "levelfile/text_encoding.h"

std::string answerProblem(const std::string& answer, MessageLanguage language) {
    if (answer.empty()) return message(language, MessageId::AnswerNoWord);
    if (answer.size() > MAX_ANSWER_LETTERS)
        return message(language, MessageId::AnswerOver11, {answer});
    for (char c : answer)
        if (c < 'A' || c > 'Z') {
            // The cast comes before the comparison because a plain char may be signed: the byte
            // 0xC4 (Ä) would be negative and count as ASCII.
            const std::string shown = static_cast<unsigned char>(c) < 0x80
                                          ? shownCharacter(static_cast<unsigned char>(c))
                                          : shownCharacter(fromWindows1252(std::string(1, c))[0]);
            // The answer as the file holds it (Windows-1252), said in UTF-8.
            return message(language, MessageId::AnswerNotCapitals,
                           {utf8Of(fromWindows1252(answer)), shown});
        }
    return "";
}

namespace {

// The base letters of U+00C0 to U+00FF and of U+0100 to U+017F ('.': none).
constexpr char LATIN1_BASE[] = "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY..AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.Y";
constexpr char LATIN_EXTENDED_A_BASE[] = "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII..JJKKK"
                                         "LLLLLLLLLLNNNNNNNNNOOOOOO..RRRRRRSSSSSSSSTTTTTTUUUUUUUUUU"
                                         "UUWWYYYZZZZZZS";
// The + 1 is the closing zero; 64 and 128 entries cover both ranges, so the indexes in spelledOut
// stay inside.
static_assert(sizeof LATIN1_BASE == 64 + 1 && sizeof LATIN_EXTENDED_A_BASE == 128 + 1);

// What the character is in the game's alphabet: its letters, or empty when it has none.
std::string spelledOut(char32_t c) {
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c));
    // These cases come before the tables, which hold one letter a character: ä (0xE4 - 0xC0 = 36)
    // would come out there as A, not AE.
    switch (c) {
    case U'ä':
    case U'Ä':
    case U'æ':
    case U'Æ':
        return "AE";
    case U'ö':
    case U'Ö':
    case U'œ':
    case U'Œ':
        return "OE";
    case U'ü':
    case U'Ü':
        return "UE";
    case U'ß':
    case U'ẞ':
        return "SS";
    default:
        break;
    }
    char base = '.';
    // é is entry 0xE9 - 0xC0 = 41, an E; × is entry 23, a '.', and so has no letter.
    if (c >= 0xC0 && c <= 0xFF) base = LATIN1_BASE[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) base = LATIN_EXTENDED_A_BASE[c - 0x100];
    return base == '.' ? std::string() : std::string(1, base);
}

constexpr const char* DIGIT_WORDS[] = {"NULL",  "EINS",  "ZWEI",   "DREI", "VIER",
                                       "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};

std::string characterProblem(char32_t c, MessageLanguage language) {
    if (c >= '0' && c <= '9') {
        const std::string digit(1, static_cast<char>(c));
        return message(language, MessageId::AnswerHoldsDigit,
                       {digit, digit + " → " + DIGIT_WORDS[c - '0']});
    }
    return message(language, MessageId::AnswerHoldsNonLetter, {shownCharacter(c)});
}

std::string lengthProblem(const std::string& answer, MessageLanguage language) {
    const size_t n = answer.size();
    if (n == 0) return message(language, MessageId::AnswerEmpty);
    const std::string count = std::to_string(n);
    if (n == 1) return message(language, MessageId::AnswerOneLetter, {answer});
    if (n < MIN_MADE_ANSWER_LETTERS)
        return message(language, MessageId::AnswerTooFewLetters, {answer, count});
    return message(language, MessageId::AnswerTooManyLetters, {answer, count});
}

} // namespace

bool normaliseAnswer(const std::u32string& text, std::string* answer, std::string* problem,
                     MessageLanguage language) {
    // On failure *answer keeps the letters made so far, so the return value must be looked at
    // first.
    answer->clear();
    for (char32_t c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == 0xA0 || c == '-') continue;
        const std::string letters = spelledOut(c);
        if (letters.empty()) {
            *problem = characterProblem(c, language);
            return false;
        }
        *answer += letters;
    }
    // The length counts after spelling out: "Öl" becomes OEL and passes with 3, while eleven typed
    // letters with one ä make 12 and fail.
    if (answer->size() < MIN_MADE_ANSWER_LETTERS || answer->size() > MAX_ANSWER_LETTERS) {
        *problem = lengthProblem(*answer, language);
        return false;
    }
    return true;
}
