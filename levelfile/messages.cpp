/*
 * Builds the texts shown to people from two tables: the catalogue of the program's own messages
 * and a list of German reasons for system errors. message() uses the MessageId directly as the row
 * number, picks the language's text and puts the values in. That works only while the rows stand
 * in the order of the enum, which two compile-time checks enforce. systemReason() instead searches
 * its table by error number and falls back on the system's text. Both tables are constant, so
 * calls share no state that changes.
 */
#include "levelfile/messages.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

// One row of the catalogue. The id is there so that the compiler can compare it with the row's
// position; message() itself reads only the two texts. Placeholders are numbered, so a translation
// may put the values in another order than the English text does.
struct MessageText {
    MessageId id;
    const char* english;
    const char* german;
};

// In the order of MessageId (checked below).
constexpr MessageText CATALOGUE[] = {
    {MessageId::AnswerNoWord, "the answer line holds no word",
     "die Antwortzeile enthält kein Wort"},
    {MessageId::AnswerOver11, "the answer '{1}' is longer than 11 letters",
     "die Antwort „{1}“ hat mehr als 11 Buchstaben"},
    {MessageId::AnswerNotCapitals,
     "the answer '{1}' is not made of the capital letters A-Z ('{2}')",
     "die Antwort „{1}“ enthält „{2}“, keinen Großbuchstaben A-Z"},
    {MessageId::AnswerHoldsDigit,
     "the answer holds the digit {1}: schreib die Zahl als Wort (write the number as a word: {2})",
     "die Antwort enthält die Ziffer {1}: schreib die Zahl als Wort ({2})"},
    {MessageId::AnswerHoldsNonLetter,
     "the answer holds '{1}', which is not a letter A-Z (Ä, Ö, Ü and ß are written AE, OE, UE, "
     "SS)",
     "die Antwort enthält „{1}“, das ist kein Buchstabe A-Z (Ä, Ö, Ü und ß werden AE, OE, UE, SS)"},
    {MessageId::AnswerEmpty, "the answer is empty; a maze needs 3 to 11 letters",
     "die Antwort ist leer; ein Labyrinth braucht 3 bis 11 Buchstaben"},
    {MessageId::AnswerOneLetter, "the answer '{1}' has only 1 letter; a maze needs at least 3",
     "die Antwort „{1}“ hat nur 1 Buchstabe; ein Labyrinth braucht mindestens 3"},
    {MessageId::AnswerTooFewLetters,
     "the answer '{1}' has only {2} letters; a maze needs at least 3",
     "die Antwort „{1}“ hat nur {2} Buchstaben; ein Labyrinth braucht mindestens 3"},
    {MessageId::AnswerTooManyLetters,
     "the answer '{1}' has {2} letters; the game takes at most 11 (choose a shorter word)",
     "die Antwort „{1}“ hat {2} Buchstaben; das Spiel nimmt höchstens 11 (ein kürzeres Wort "
     "wählen)"},
    {MessageId::AtLine, "{1}:{2}: ", "{1}, Zeile {2}: "},
    {MessageId::MixedEncodings,
     "the byte {1} is not UTF-8, but other lines are: the file mixes encodings; save it as UTF-8",
     "das Byte {1} ist kein UTF-8, andere Zeilen aber schon: die Datei mischt Kodierungen; bitte "
     "als UTF-8 speichern"},
    {MessageId::ReadAsWindows1252, "{1}: not UTF-8; read as Windows-1252",
     "{1}: kein UTF-8; als Windows-1252 gelesen"},
    {MessageId::SettingValue,
     "'{1}' is no value for the setting '{2}' (Schwierigkeit: leicht, normal or schwer; "
     "Lernmodus: ja or nein; Startwert: a whole number)",
     "„{1}“ ist kein Wert für die Einstellung „{2}“ (Schwierigkeit: leicht, normal oder schwer; "
     "Lernmodus: ja oder nein; Startwert: eine ganze Zahl)"},
    {MessageId::NoAnswerLine, "the question has no line '= ANSWER' (the block ends at line {1})",
     "die Frage hat keine Zeile „= ANTWORT“ (der Block endet in Zeile {1})"},
    {MessageId::SecondAnswerLine,
     "a second answer line: a question has one answer only (the first is on line {1})",
     "eine zweite Antwortzeile: eine Frage hat nur eine Antwort (die erste steht in Zeile {1})"},
    {MessageId::TextAfterAnswer,
     "text after the answer line: leave an empty line between questions",
     "Text nach der Antwortzeile: zwischen zwei Fragen eine Leerzeile lassen"},
    {MessageId::AnswerWithoutQuestion, "an answer without a question", "eine Antwort ohne Frage"},
    {MessageId::WordTooLong, "a word of {1} letters cannot be wrapped (a line holds 35 characters)",
     "ein Wort aus {1} Buchstaben lässt sich nicht umbrechen (eine Zeile fasst 35 Zeichen)"},
    {MessageId::QuestionTooLong, "the question does not fit in three lines of 35 characters",
     "die Frage passt nicht in drei Zeilen zu 35 Zeichen"},
    {MessageId::QuestionCharacter, "the question holds '{1}', which the game's font cannot show",
     "die Frage enthält „{1}“, das die Schrift des Spiels nicht zeigen kann"},
    {MessageId::QuestionTwice, "the same question as on line {1} (it is asked twice)",
     "dieselbe Frage wie in Zeile {1} (sie wird zweimal gestellt)"},
    {MessageId::NoQuestion, "the file holds no question", "die Datei enthält keine Frage"},
    {MessageId::TooManyQuestions,
     "the file holds {1} questions; a pack holds at most {2} (the game reads a level list of at "
     "most 1 MiB)",
     "die Datei enthält {1} Fragen; ein Paket fasst höchstens {2} (das Spiel liest eine "
     "Level-Liste von höchstens 1 MiB)"},
    {MessageId::NoFairMaze, "no fair maze found for '{1}'", "kein faires Labyrinth für „{1}“"},
    {MessageId::QuizTooLarge, "{1} bytes are more than a question file may hold ({2} bytes)",
     "{1} Bytes sind mehr, als eine Fragen-Datei haben darf ({2} Bytes): bitte auf mehrere "
     "Quiz aufteilen"},
};
// The array takes its length from its rows, and Count, as the last enumerator, equals the number
// of ids before it. A new id without a row, or a row without an id, therefore stops the build.
// This check is needed beside inOrder(), which would still hold if only the last rows were left
// out.
static_assert(sizeof CATALOGUE / sizeof CATALOGUE[0] == static_cast<size_t>(MessageId::Count));

// Compares each row's id with its index, at compile time. AtLine, for example, has the value 9 and
// must be the tenth row; two swapped rows would make message() return the wrong text without any
// other sign.
constexpr bool inOrder() {
    for (size_t i = 0; i < sizeof CATALOGUE / sizeof CATALOGUE[0]; ++i)
        if (static_cast<size_t>(CATALOGUE[i].id) != i) return false;
    return true;
}
static_assert(inOrder(), "the catalogue follows MessageId");

} // namespace

// Copies the chosen text to the result byte by byte and replaces placeholders on the way. With the
// values "a.lev" and "12", AtLine gives "a.lev:12: " in English and "a.lev, Zeile 12: " in German.
// Looking for '{' by bytes does not disturb the umlauts, since no byte of a multi-byte UTF-8
// character equals an ASCII one.
std::string message(MessageLanguage language, MessageId id,
                    std::initializer_list<std::string> values) {
    const size_t index = static_cast<size_t>(id);
    // Keeps Count, or a number cast to MessageId from outside the enum, from indexing past the
    // table. A negative number becomes a huge size_t and is caught here as well.
    if (index >= static_cast<size_t>(MessageId::Count)) return "(unknown message)";
    const MessageText& entry = CATALOGUE[index];
    const std::string text = language == MessageLanguage::German ? entry.german : entry.english;
    std::string out;
    // The loop runs over the catalogue's text and never over the result, so a value that itself
    // contains "{1}" is put in literally and not expanded again.
    for (size_t i = 0; i < text.size(); ++i) {
        // "{n}" with n from 1 to 9: the nth value; anything else stands as it is.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            text[i + 2] == '}') {
            // Placeholders count from 1 and the values from 0: "{2}" gives n = 1.
            const size_t n = static_cast<size_t>(text[i + 1] - '1');
            // When the caller passes too few values, the test fails and the placeholder stays
            // visible in the message instead of reading past the list.
            if (n < values.size()) {
                out += *(values.begin() + n);
                // Skips the digit and, with the loop's own ++i, the closing brace too: three
                // characters in all.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

// Pairs an errno value with its German text. The search goes from the top and takes the first
// match, so the order of rows matters only if two names share one number on a platform.
struct SystemReason {
    int error;
    const char* german;
};

// The errors a file operation meets in practice.
const SystemReason SYSTEM_REASONS[] = {
    {ENOSPC, "kein Platz mehr auf dem Datenträger"},
#ifdef EDQUOT
    {EDQUOT, "das Speicherkontingent des Benutzers ist erschöpft"},
#endif
    {EFBIG, "die Datei würde größer, als das System erlaubt"},
    {EACCES, "keine Berechtigung"},
    {EPERM, "nicht erlaubt"},
    {EROFS, "der Datenträger ist schreibgeschützt"},
    {ENOENT, "die Datei oder ihr Ordner fehlt"},
    {ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
    {EISDIR, "das ist ein Ordner"},
    {EEXIST, "das gibt es schon"},
    {EBUSY, "die Datei ist in Gebrauch"},
    {ENAMETOOLONG, "der Name ist zu lang"},
    {EMFILE, "zu viele offene Dateien"},
    {ENFILE, "zu viele offene Dateien im System"},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"},
    {EINVAL, "ungültiger Name oder Wert"},
    {ENOMEM, "nicht genug Speicher"},
    {EINTR, "unterbrochen"},
#ifdef ELOOP
    {ELOOP, "zu viele verkettete Verweise"},
#endif
#ifdef ETXTBSY
    {ETXTBSY, "die Datei ist in Gebrauch"},
#endif
};

} // namespace

// Expects an errno value that the caller saved right after the failed call, since later library
// calls may change errno. The result is a std::string, so it stays valid when a later strerror
// call reuses its buffer.
std::string systemReason(MessageLanguage language, int error) {
    if (language == MessageLanguage::German)
        for (const SystemReason& r : SYSTEM_REASONS)
            if (r.error == error) return r.german;
    // Reached only when the table has no row for the error. The number is included because the
    // system's text in brackets need not be German.
    if (language == MessageLanguage::German)
        return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
    return std::strerror(error);
}
