#include "levelfile/answer_rule.h"

#include "levelfile/level_limits.h"
#include "levelfile/text_encoding.h"

std::string answerProblem(const std::string& answer, MessageLanguage language) {
    const bool german = language == MessageLanguage::German;
    if (answer.empty())
        return german ? "die Antwortzeile enthält kein Wort" : "the answer line holds no word";
    if (answer.size() > MAX_ANSWER_LETTERS)
        return german ? "die Antwort „" + answer + "“ hat mehr als 11 Buchstaben"
                      : "the answer '" + answer + "' is longer than 11 letters";
    for (char c : answer)
        if (c < 'A' || c > 'Z') {
            const std::string shown = static_cast<unsigned char>(c) < 0x80
                                          ? shownCharacter(static_cast<unsigned char>(c))
                                          : shownCharacter(fromWindows1252(std::string(1, c))[0]);
            return german ? "die Antwort „" + answer + "“ enthält „" + shown +
                                "“, keinen Großbuchstaben A-Z"
                          : "the answer '" + answer +
                                "' is not made of the capital letters A-Z ('" + shown + "')";
        }
    return "";
}

namespace {

// The base letters of U+00C0 to U+00FF and of U+0100 to U+017F ('.': none).
constexpr char LATIN1_BASE[] = "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY..AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.Y";
constexpr char LATIN_EXTENDED_A_BASE[] = "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII..JJKKK"
                                         "LLLLLLLLLLNNNNNNNNNOOOOOO..RRRRRRSSSSSSSSTTTTTTUUUUUUUUUU"
                                         "UUWWYYYZZZZZZS";
static_assert(sizeof LATIN1_BASE == 64 + 1 && sizeof LATIN_EXTENDED_A_BASE == 128 + 1);

// What the character is in the game's alphabet: its letters, or empty when it has none.
std::string spelledOut(char32_t c) {
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c));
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
    if (c >= 0xC0 && c <= 0xFF) base = LATIN1_BASE[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) base = LATIN_EXTENDED_A_BASE[c - 0x100];
    return base == '.' ? std::string() : std::string(1, base);
}

constexpr const char* DIGIT_WORDS[] = {"NULL",  "EINS",  "ZWEI",   "DREI", "VIER",
                                       "FUENF", "SECHS", "SIEBEN", "ACHT", "NEUN"};

std::string characterProblem(char32_t c, MessageLanguage language) {
    const bool german = language == MessageLanguage::German;
    if (c >= '0' && c <= '9') {
        const std::string digit(1, static_cast<char>(c));
        const std::string example = digit + " → " + DIGIT_WORDS[c - '0'];
        return german ? "die Antwort enthält die Ziffer " + digit +
                            ": schreib die Zahl als Wort (" + example + ")"
                      : "the answer holds the digit " + digit +
                            ": schreib die Zahl als Wort (write the number as a word: " + example +
                            ")";
    }
    return german ? "die Antwort enthält „" + shownCharacter(c) +
                        "“, das ist kein Buchstabe A-Z (Ä, Ö, Ü und ß werden AE, OE, UE, SS)"
                  : "the answer holds '" + shownCharacter(c) +
                        "', which is not a letter A-Z (Ä, Ö, Ü and ß are written AE, OE, UE, SS)";
}

std::string lengthProblem(const std::string& answer, MessageLanguage language) {
    const bool german = language == MessageLanguage::German;
    const size_t n = answer.size();
    if (n == 0)
        return german ? "die Antwort ist leer; ein Labyrinth braucht 3 bis 11 Buchstaben"
                      : "the answer is empty; a maze needs 3 to 11 letters";
    const std::string count = std::to_string(n);
    if (n < MIN_MADE_ANSWER_LETTERS)
        return german ? "die Antwort „" + answer + "“ hat nur " + count + " Buchstabe" +
                            (n == 1 ? "" : "n") + "; ein Labyrinth braucht mindestens 3"
                      : "the answer '" + answer + "' has only " + count + " letter" +
                            (n == 1 ? "" : "s") + "; a maze needs at least 3";
    return german ? "die Antwort „" + answer + "“ hat " + count +
                        " Buchstaben; das Spiel nimmt höchstens 11 (ein kürzeres Wort wählen)"
                  : "the answer '" + answer + "' has " + count +
                        " letters; the game takes at most 11 (choose a shorter word)";
}

} // namespace

bool normaliseAnswer(const std::u32string& text, std::string* answer, std::string* problem,
                     MessageLanguage language) {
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
    if (answer->size() < MIN_MADE_ANSWER_LETTERS || answer->size() > MAX_ANSWER_LETTERS) {
        *problem = lengthProblem(*answer, language);
        return false;
    }
    return true;
}
