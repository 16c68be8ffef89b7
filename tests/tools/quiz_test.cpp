// Reading quiz files: wrapping questions, normalising answers, and refusing what the
// game cannot play, each with file:line.
#include "levelfile/level_limits.h"
#include "levelfile/level_list_text.h"
#include "mazes/level_check.h"
#include "quiz/make_pack.h"
#include "quiz/quiz_pack.h"
#include "quiz/quiz_text.h"
#include "quiz/results_overview.h"
#include "quiz/sha256.h"

#include <filesystem>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns a UTF-8 literal into code points, the form normaliseAnswer and wrapQuestion take, so that
// lengths count characters and not bytes. EXPECT_TRUE is used because the ASSERT macros leave with
// a plain return and do not compile in a function that returns a value.
std::u32string u32(const std::string& utf8) {
    std::u32string text;
    EXPECT_TRUE(decodeUtf8(utf8, &text)) << utf8;
    return text;
}

// Length is judged after the letters are expanded: "Ärger über Öl" has 11 letters as typed, but
// each umlaut becomes two letters, which makes 14, over the limit of 11. In the other direction
// "Löwe" grows from 4 to 5 and stays within it.
TEST(QuizText, AnswersAreNormalisedToTheGamesAlphabet) {
    const struct {
        const char* given;
        const char* answer; // empty: refused
        // A fragment of the message is enough, so the wording around it can change without
        // breaking the row. An empty fragment means the answer must be accepted.
        const char* problem;
    } cases[] = {
        {"Löwe", "LOEWE", ""},
        {"Fußball", "FUSSBALL", ""},
        {"Ärger über Öl", "AERGERUEBEROEL", "letters"}, // 14 letters: too long
        {"  New-York ", "NEWYORK", ""},
        {"acht", "ACHT", ""},
        {"Zoo", "ZOO", ""},
        {"Café", "CAFE", ""},
        {"Señor Ñandú", "SENORNANDU", ""},
        {"Crème brûlée", "CREMEBRULEE", ""},
        {"Œuvre", "OEUVRE", ""},
        {"Łódź", "LODZ", ""},
        {"Eh", "", "has only 2 letters; a maze needs at least 3"},
        {"A", "", "has only 1 letter;"},
        {"Donaudampfschiff", "", "has 16 letters; the game takes at most 11"},
        {"Αθήνα", "", "'Α'"},
        {"Katze 🐱", "", "'🐱'"},
        {"R2D2", "",
         "the digit 2: schreib die Zahl als Wort (write the number as a word: 2 → ZWEI)"},
        {"7", "", "7 → SIEBEN"},
    };
    for (const auto& c : cases) {
        std::string answer, problem;
        const bool ok = normaliseAnswer(u32(c.given), &answer, &problem);
        // The problem column decides which branch a row takes. An accepted row must match its
        // answer exactly; in a refused row the answer column is for the reader and is not
        // compared.
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(ok) << c.given << ": " << problem;
            EXPECT_EQ(answer, c.answer) << c.given;
        } else {
            EXPECT_FALSE(ok) << c.given;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.given << ": " << problem;
        }
    }
}

// Breaks fall between words only, and the space at a break is dropped: 35 x and " y" give a full
// first line and "y" alone on the second. In the Easter question the first line stops at 30
// characters, because " Osterhase" would make it 40. A question of blanks alone is refused, as it
// leaves no line to show.
TEST(QuizText, QuestionsWrapIntoThreeLinesOf35) {
    const struct {
        std::string text;
        std::vector<std::string> lines; // empty: does not fit
    } cases[] = {
        {"Welches Tier bellt?", {"Welches Tier bellt?"}},
        {"Wie heißt das Fest, an dem der Osterhase Eier versteckt?",
         {"Wie heißt das Fest, an dem der", "Osterhase Eier versteckt?"}},
        {std::string(35, 'x') + " y", {std::string(35, 'x'), "y"}},
        {std::string(36, 'x'), {}}, // one word longer than a line
        {"eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn "
         "fünfzehn sechzehn siebzehn achtzehn",
         {}}, // four lines
        {"   ", {}},
    };
    // The row of German numbers is built to need a fourth line: its lines come to 30, 31 and 35
    // characters, the third exactly full, and "siebzehn achtzehn" is left over.
    for (const auto& c : cases) {
        std::vector<std::u32string> lines;
        const bool ok = wrapQuestion(u32(c.text), &lines);
        EXPECT_EQ(ok, !c.lines.empty()) << c.text;
        // After a refusal nothing is assumed about what the lines hold, so the row ends here.
        if (!ok) continue;
        // The counts must agree before the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], u32(c.lines[i])) << c.text;
            // The size is in code points, so the ß of "heißt" takes one column although it is two
            // bytes in UTF-8.
            EXPECT_LE(lines[i].size(), QUESTION_COLUMNS);
        }
    }
}

// An error points at the line the writer has to change: a question without an answer is reported
// at its own first line (4 in the third row), not at the end of the file where the gap is noticed.
TEST(QuizText, BadFilesAreRefusedWithFileAndLine) {
    const struct {
        // A std::string and not a char pointer, because one row holds a NUL byte. That row gives
        // its length of 15 explicitly; without it the text would end at "= ei" and the row would
        // test something else.
        std::string text;
        const char* error; // the start of the first error
    } cases[] = {
        {"", "q.txt:1: the file holds no question"},
        {"# nur ein Kommentar\n\n", "q.txt:1: the file holds no question"},
        {"Frage eins?\n= eins\n\nFrage zwei ohne Antwort\n", "q.txt:4: the question has no line"},
        {"Wie heißt Athen auf Griechisch?\n= Αθήνα\n", "q.txt:2: the answer holds 'Α'"},
        {"Welches Tier?\n= 🐱\n", "q.txt:2: the answer holds '🐱'"},
        {[] {
             std::string words;
             // Thirty times "Wort " is 150 characters, more than the 3 x 35 = 105 that three lines
             // hold. The words are short, so it is the total that is refused and not a single long
             // word. That other refusal has its own row, where 42 x and the question mark count as
             // a word of 43.
             for (int i = 0; i < 30; ++i) words += "Wort ";
             return words + "?\n= abc\n";
         }(),
         "q.txt:1: the question does not fit in three lines"},
        {"= HUND\n", "q.txt:1: an answer without a question"},
        {"Frage?\n= eins\nnoch Text\n", "q.txt:3: text after the answer line"},
        {"Was kostet das in ₹?\n= Rupie\n", "q.txt:1: the question holds '₹'"},
        {std::string("Frage?\n= ei\0ns\n", 15), "q.txt:2: the answer holds 'U+0000', which"},
        {"Frage?\n= eins\n= zwei\n", "q.txt:3: a second answer line: a question has one answer "
                                     "only (the first is on line 2)"},
        {"Was heißt " + std::string(42, 'x') + "?\n= abc\n",
         "q.txt:1: a word of 43 letters cannot be wrapped (a line holds 35 characters)"},
    };
    for (const auto& c : cases) {
        const Quiz quiz = readQuiz(c.text, "q.txt");
        // front() on an empty vector is undefined, so a text accepted by mistake must end the test
        // here.
        ASSERT_FALSE(quiz.errors.empty()) << c.text;
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the expected text. The rest of the message is left open. The same idiom is used in
        // the tests below.
        EXPECT_EQ(quiz.errors.front().rfind(c.error, 0), 0u)
            << c.text << " -> " << quiz.errors.front();
    }
}

TEST(QuizText, GoodBlocksGiveQuestionsInWindows1252AndALatin1FileIsRead) {
    // One text joins several things the reader has to tolerate: a byte order mark before the first
    // comment, CRLF line ends, a question spread over two lines, two blank lines between blocks,
    // an answer with no space after the equals sign, and no line end after the last line.
    const Quiz quiz =
        readQuiz("\xEF\xBB\xBF# Kommentar\r\nWelches Tier nennt man den König\r\nder "
                 "Tiere?\r\n= Löwe\r\n\r\n\r\nWie viele Beine hat eine Spinne?\n=acht",
                 "q.txt");
    ASSERT_TRUE(quiz.errors.empty()) << quiz.errors.front();
    EXPECT_TRUE(quiz.notes.empty());
    ASSERT_EQ(quiz.questions.size(), 2u);
    EXPECT_EQ(quiz.questions[0].answer, "LOEWE");
    EXPECT_EQ(quiz.questions[0].line, 2);
    ASSERT_EQ(quiz.questions[0].lines.size(), 2u);
    // Stored lines hold one byte per character, with ö as 0xF6. The first line has 32 characters,
    // and " der" would make it 36, one more than fits.
    EXPECT_EQ(quiz.questions[0].lines[0], "Welches Tier nennt man den K\xF6nig");
    EXPECT_EQ(quiz.questions[1].answer, "ACHT");
    // The same file saved as Windows-1252: detected, read, and said.
    const Quiz latin = readQuiz("Wer ist K\xF6nig?\n= L\xF6we\n", "w.txt");
    ASSERT_TRUE(latin.errors.empty());
    ASSERT_EQ(latin.notes.size(), 1u);
    EXPECT_NE(latin.notes[0].find("Windows-1252"), std::string::npos);
    EXPECT_EQ(latin.questions[0].answer, "LOEWE");
}

// Comment lines may carry the quiz's settings (any case and spacing); other comments are
// comments; a setting with a value it does not take is refused with its line.
TEST(QuizText, CommentLinesCarryTheQuizsSettings) {
    const std::string questions = "Wer bellt?\n= Hund\n";
    // This comment has the shape of a setting, a name and a colon, but the name is not a known
    // one. It must pass without an error and leave the defaults: Normal, seed 1, no learning mode.
    const Quiz plain = readQuiz("# Eine Notiz: egal\n" + questions, "q.txt");
    EXPECT_EQ(plain.settings.difficulty, Difficulty::Normal);
    EXPECT_EQ(plain.settings.seed, 1u);
    EXPECT_FALSE(plain.settings.learning);
    const Quiz set =
        readQuiz("# Schwierigkeit: schwer\n#lernmodus:JA\n# Startwert : 42\n" + questions, "q.txt");
    EXPECT_TRUE(set.errors.empty());
    EXPECT_EQ(set.settings.difficulty, Difficulty::Schwer);
    EXPECT_EQ(set.settings.seed, 42u);
    EXPECT_TRUE(set.settings.learning);
    // Settings the comments do not mention keep their defaults even when others are given.
    EXPECT_FALSE(set.settings.gameRules);
    EXPECT_FALSE(set.settings.monsterKeys);
    const Quiz rules =
        readQuiz("# Spielregeln: Spiel\n# Monster anhalten: ja\n" + questions, "q.txt");
    EXPECT_TRUE(rules.errors.empty());
    EXPECT_TRUE(rules.settings.gameRules);
    EXPECT_TRUE(rules.settings.monsterKeys);
    const struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"# Spielregeln: locker", "q.txt:1: 'locker' is no value for the setting 'spielregeln'"},
        {"# Monster anhalten: oft", "q.txt:1: 'oft' is no value for the setting 'monsteranhalten'"},
        {"# Schwierigkeit: mittel",
         "q.txt:1: 'mittel' is no value for the setting 'schwierigkeit'"},
        {"# Lernmodus: vielleicht",
         "q.txt:1: 'vielleicht' is no value for the setting 'lernmodus'"},
        {"# Startwert: -3", "q.txt:1: '-3' is no value for the setting 'startwert'"},
    };
    // Each row puts one bad setting in front of a good question, so exactly one error is expected:
    // the refusal must not spread to the question. The message shows the setting's name as it is
    // compared, in lower case and without spaces, as in 'monsteranhalten'.
    for (const auto& b : bad) {
        const Quiz quiz = readQuiz(std::string(b.line) + "\n" + questions, "q.txt");
        ASSERT_EQ(quiz.errors.size(), 1u) << b.line;
        EXPECT_EQ(quiz.errors[0].rfind(b.error, 0), 0u) << quiz.errors[0];
    }
}

// A question asked twice is played twice, with a warning that names both lines.
TEST(QuizText, AQuestionAskedTwiceIsNamedWithBothLines) {
    const Quiz quiz = readQuiz("Wer bellt?\n= Hund\n\nWer miaut?\n= Katze\n\n"
                               "Wer  bellt?\n= Hund\n",
                               "q.txt");
    EXPECT_TRUE(quiz.errors.empty());
    EXPECT_EQ(quiz.questions.size(), 3u);
    EXPECT_EQ(quiz.notes, std::vector<std::string>{
                              "q.txt:7: the same question as on line 1 (it is asked twice)"});
}

// The encodings teachers' editors save: UTF-16 with its mark (Notepad's "Unicode") and
// CR-only line ends are read; a file that mixes UTF-8 with Windows-1252 is refused at
// the line of the first byte that is not UTF-8, whichever part comes first.
TEST(QuizText, EncodingsAndLineEndsOfOtherEditors) {
    // The bytes are put together by hand so that the order depends on the argument and not on the
    // machine running the test. Each 16-bit unit gives two bytes after the mark, so ö (0x00F6)
    // becomes F6 00 in little endian and 00 F6 in big endian.
    auto utf16 = [](const std::u16string& text, bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t u : text) {
            const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            // The braces build a string of exactly two characters. That keeps the zero high byte
            // of plain ASCII letters, which would end a C string.
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return bytes;
    };
    const std::u16string lion = u"Wer ist der K\u00F6nig?\r\n= L\u00F6we\r\n";
    for (const std::string& bytes : {utf16(lion, true), utf16(lion, false),
                                     std::string("Wer ist der K\xC3\xB6nig?\r= L\xC3\xB6we\r")}) {
        const Quiz quiz = readQuiz(bytes, "q.txt");
        ASSERT_TRUE(quiz.errors.empty()) << quiz.errors.front();
        // Unlike a Windows-1252 file, these encodings are certain from the mark or the bytes
        // themselves, so they are read without a note.
        EXPECT_TRUE(quiz.notes.empty());
        ASSERT_EQ(quiz.questions.size(), 1u);
        EXPECT_EQ(quiz.questions[0].answer, "LOEWE");
        EXPECT_EQ(quiz.questions[0].lines[0], "Wer ist der K\xF6nig?");
    }
    // In both rows 0xF6 alone would suggest Windows-1252, as in the lion file of the test further
    // up, but the pairs C3 9F and C3 B6 elsewhere are UTF-8. Guessing either way would garble one
    // part, so the file is refused.
    const struct {
        std::string bytes;
        const char* error;
    } mixed[] = {
        {"Was flie\xC3\x9Ft durch K\xC3\xB6ln?\n= Rhein\n\nWer ist K\xF6nig?\n= L\xF6we\n",
         "q.txt:4: the byte 0xF6 is not UTF-8"},
        {"Wer ist K\xF6nig?\n= L\xF6we\n\n\n\n\nWas flie\xC3\x9Ft durch K\xC3\xB6ln?\n= Rhein\n",
         "q.txt:1: the byte 0xF6 is not UTF-8"},
    };
    for (const auto& c : mixed) {
        const Quiz quiz = readQuiz(c.bytes, "q.txt");
        ASSERT_FALSE(quiz.errors.empty()) << c.bytes;
        EXPECT_EQ(quiz.errors.front().rfind(c.error, 0), 0u) << quiz.errors.front();
        // The block that could be read is not kept either: a refused encoding gives no questions
        // at all.
        EXPECT_TRUE(quiz.questions.empty());
    }
}

// A pack no larger than the game's level list reader takes: the list of the most
// levels fits in 1 MiB, one more level would not, and the check says the limit.
// The one pack maker: the file's settings lines make the pack unless an option says
// otherwise; refusals come in the language asked, each with the file and line; a run
// stopped by its progress makes nothing.
TEST(MakePack, TheFilesSettingsHoldUnlessAnOptionIsGiven) {
    const std::string plain = "Welches Tier bellt?\n= Hund\n\nWelches Tier miaut?\n= Katze\n";
    const std::string set = "# Schwierigkeit: leicht\n# Lernmodus: ja\n# Startwert: 7\n" + plain;
    // Empty options leave every choice to the file. The options used are reported back in the
    // result, which is how the lines below see what the settings came to.
    const MadePack fromFile = makePack(set, "set.txt", {});
    ASSERT_TRUE(fromFile.made());
    EXPECT_EQ(fromFile.used.difficulty, Difficulty::Leicht);
    EXPECT_EQ(fromFile.used.seed, 7u);
    EXPECT_TRUE(fromFile.used.learning);
    PackOptions same;
    same.difficulty = Difficulty::Leicht;
    same.seed = 7;
    same.learning = true;
    // The plain text has no settings lines, so everything here comes from the options. Both routes
    // must end in the same pack.
    const MadePack fromOptions = makePack(plain, "plain.txt", same);
    ASSERT_TRUE(fromOptions.made());
    // The loop below walks both lists with one index, so their lengths have to agree first.
    ASSERT_EQ(fromFile.files.size(), fromOptions.files.size());
    // The same files; the manifests differ only in the quiz they name (another text).
    const auto withoutIdentity = [](const std::string& manifest) {
        // Cuts the manifest just after the line that holds the key. The key is a hash of the whole
        // quiz text, settings lines included, so that line must differ between the two packs; what
        // follows it must not.
        return manifest.substr(manifest.find("\r\n", manifest.find("# Kennung: ")) + 2);
    };
    for (size_t i = 0; i < fromFile.files.size(); ++i) {
        EXPECT_EQ(fromFile.files[i].name, fromOptions.files[i].name);
        if (fromFile.files[i].name == PACK_MANIFEST_FILE)
            EXPECT_EQ(withoutIdentity(fromFile.files[i].bytes),
                      withoutIdentity(fromOptions.files[i].bytes));
        else
            EXPECT_EQ(fromFile.files[i].bytes, fromOptions.files[i].bytes)
                << fromFile.files[i].name;
    }
    // Only the difficulty is set. The seed must still come from the file, which shows that options
    // override field by field and not as a block.
    PackOptions harder;
    harder.difficulty = Difficulty::Schwer;
    const MadePack overridden = makePack(set, "set.txt", harder);
    ASSERT_TRUE(overridden.made());
    EXPECT_EQ(overridden.used.difficulty, Difficulty::Schwer);
    EXPECT_EQ(overridden.used.seed, 7u);
    ASSERT_EQ(overridden.files.size(), fromFile.files.size());
    bool differs = false;
    // One differing file is enough. Demanding that each file differ would fail on any file that
    // does not depend on the difficulty.
    for (size_t i = 0; i < fromFile.files.size(); ++i)
        differs = differs || overridden.files[i].bytes != fromFile.files[i].bytes;
    EXPECT_TRUE(differs); // schwer makes other mazes than leicht
}

TEST(MakePack, RefusalsNameTheLineInTheLanguageAskedAndStoppingMakesNothing) {
    PackOptions german;
    german.language = MessageLanguage::German;
    const MadePack bad = makePack("Frage?\n= ab\n", "Eingabe", german);
    EXPECT_FALSE(bad.made());
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].rfind("Eingabe, Zeile 2: ", 0), 0u) << bad.problems[0];
    const MadePack english = makePack("Frage?\n= ab\n", "f.txt", {});
    ASSERT_EQ(english.problems.size(), 1u);
    EXPECT_EQ(english.problems[0].rfind("f.txt:2: ", 0), 0u) << english.problems[0];
    // More than a question file may hold, from wherever it comes (a paste in the page).
    const MadePack huge =
        makePack("Frage?\n= Hund\n\n" + std::string(MAX_QUIZ_BYTES, 'x'), "Eingabe", german);
    ASSERT_EQ(huge.problems.size(), 1u);
    EXPECT_NE(huge.problems[0].find("mehr, als eine Fragen-Datei haben darf"), std::string::npos)
        << huge.problems[0];
    // The progress callback says stop by returning false, here at its first call. A stopped run
    // has its own flag, so a caller can tell it from a quiz that was refused, though made() is
    // false for both.
    const MadePack stopped =
        makePack("Frage?\n= Hund\n", "f.txt", {}, [](size_t, size_t) { return false; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.made());
    EXPECT_TRUE(stopped.files.empty());
}

// Known answers of SHA-256, among them the lengths where the padding takes a second block.
TEST(Sha256, KnownAnswers) {
    // The padding needs at least 9 bytes, one marker byte and 8 for the length, in blocks of 64.
    // So 55 bytes just fit one block (55 + 9 = 64), 56 spill into a second, and 119 exactly fill
    // two (119 + 9 = 128). At 64 the data fills its block and the padding stands alone in the
    // next. A million bytes are 15625 whole blocks and show that state carries over many of them.
    const struct {
        std::string bytes;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(sha256Hex(c.bytes), c.hex) << c.bytes.size() << " bytes";
}

// A pack's manifest names its quiz: the file's stem (or the name given) and the SHA-256
// of its text. Two texts never share a folder; the same text under two names keeps its key.
TEST(QuizPack, TheManifestNamesTheQuizByNameAndContent) {
    const std::string text = "Welches Tier bellt?\n= Hund\n";
    // This quiz and the next have the same file name in different directories, as two classes
    // might. Only the stem goes into the name, so the key has to keep them apart.
    const MadePack a = makePack(text, "klasse5a/fragen.tobralux", {});
    const MadePack b =
        makePack(text + "\nWelches Tier miaut?\n= Katze\n", "6b/fragen.tobralux", {});
    // A name given in the options takes the place of the stem. The source label "Eingabe" then
    // serves only as the place named in messages.
    PackOptions named;
    named.quizName = "Tiere";
    const MadePack c = makePack(text, "Eingabe", named);
    ASSERT_TRUE(a.made() && b.made() && c.made());
    EXPECT_EQ(a.identity.name, "fragen");
    EXPECT_EQ(a.identity.key, sha256Hex(text));
    EXPECT_EQ(c.identity.name, "Tiere");
    EXPECT_EQ(c.identity.key, a.identity.key);
    EXPECT_NE(packFolderOf(a.identity), packFolderOf(b.identity));
    // The folder takes the first 32 of the 64 hex digits, which shortens the path and still leaves
    // 128 bits to tell quizzes apart.
    EXPECT_EQ(packFolderOf(a.identity), "fragen-" + a.identity.key.substr(0, 32));
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("tobralux-identity-" + std::to_string(getpid()));
    // A run that ended at a failed assertion leaves its folder behind, since the clean-up at the
    // end is then skipped. A later process with the same number must not start from it.
    fs::remove_all(dir);
    std::string problem;
    // The parent folder was just removed, so writePack has to create both levels.
    ASSERT_TRUE(writePack(a.files, (dir / "p").string(), &problem)) << problem;
    const PackIdentity read = readPackIdentity((dir / "p").string());
    EXPECT_EQ(read.name, "fragen");
    EXPECT_EQ(read.key, a.identity.key);
    std::string missing;
    EXPECT_TRUE(packComplete((dir / "p").string(), &missing)) << missing;
    // With one level file gone the manifest still lists it. The check must fail and name that
    // file, which shows that completeness is measured against the manifest and not against what
    // happens to be in the folder.
    fs::remove(dir / "p" / "frage001.lev");
    EXPECT_FALSE(packComplete((dir / "p").string(), &missing));
    EXPECT_EQ(missing, "frage001.lev");
    // A folder without a manifest (made by hand, named with a date) names no quiz.
    fs::create_directories(dir / "Vokabeltest-20250110");
    EXPECT_TRUE(readPackIdentity((dir / "Vokabeltest-20250110").string()).name.empty());
    fs::remove_all(dir);
}

// Two makers writing into one new nested folder at once: one pack is written, whole, and
// the loser's clean-up removes nothing it did not make (once it removed the parent the
// winner's pack stood in).
TEST(QuizPack, TwoMakersIntoOneNewNestedFolderLeaveTheWinnersPackWhole) {
    const MadePack made = makePack("Welches Tier bellt?\n= Hund\n", "tiere.txt", {});
    ASSERT_TRUE(made.made());
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("tobralux-two-makers-" + std::to_string(getpid()));
    // The order in which the two threads meet is up to the scheduler, so a single round could pass
    // by luck. Many rounds give the bad orders a chance to turn up.
    for (int round = 0; round < 100; ++round) {
        // Each round starts without the parent folder, so both makers may try to create it. That
        // is the moment the test is after.
        std::filesystem::remove_all(root);
        const std::string out = (root / "np" / "pack").string();
        // Each thread writes only to its own slot, so no lock is needed. The main thread reads
        // slot 1 only after the join.
        bool written[2] = {};
        std::string problems[2];
        std::thread other([&] { written[1] = writePack(made.files, out, &problems[1]); });
        written[0] = writePack(made.files, out, &problems[0]);
        // The join has to come before the first assertion: a failed ASSERT returns from the test,
        // and destroying a thread that is still joinable ends the whole program.
        other.join();
        // Unequal means exactly one maker succeeded. Two successes would mean one wrote over the
        // other, and two failures that they blocked each other.
        ASSERT_NE(written[0], written[1])
            << "round " << round << ": " << problems[0] << " / " << problems[1];
        std::string missing;
        ASSERT_TRUE(packComplete(out, &missing)) << "round " << round << ": " << missing;
        // Only the pack is left in the new folder: no temporary folder of the loser.
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root / "np")) {
            EXPECT_EQ(entry.path().filename(), "pack") << "round " << round;
            ++entries;
        }
        EXPECT_EQ(entries, 1u);
    }
    std::filesystem::remove_all(root);
}

TEST(QuizPack, APackStaysWithinTheLevelListTheGameReads) {
    // The limit is checked from both sides: the list of this many names fits and one name more
    // does not. That proves the number is the largest possible and not merely a cautious one.
    const size_t most = maxPackLevels();
    std::vector<std::string> names;
    for (size_t i = 0; i < most; ++i) names.push_back(packLevelName(i));
    EXPECT_LE(levelListText(names).size(), MAX_LEVEL_LIST_BYTES);
    // Level indices start at 0, so index most names the level after the last one allowed.
    names.push_back(packLevelName(most));
    EXPECT_GT(levelListText(names).size(), MAX_LEVEL_LIST_BYTES);
    std::string problem;
    EXPECT_TRUE(packFitsTheGame(most, &problem));
    EXPECT_FALSE(packFitsTheGame(most + 1, &problem));
    // The message must contain the limit itself, so that the user learns how many questions a pack
    // may have.
    EXPECT_NE(problem.find(std::to_string(most)), std::string::npos) << problem;
}

TEST(QuizPack, PlansGrowOverThePackWithinTheirDifficulty) {
    for (Difficulty d : {Difficulty::Leicht, Difficulty::Normal, Difficulty::Schwer}) {
        // Positions 0 and 19 are the first and last of 20 levels. The answer is the same for both,
        // so any difference between the plans comes from the position alone.
        const LevelPlan first = planFor("HUND", 0, 20, d), last = planFor("HUND", 19, 20, d);
        EXPECT_LT(first.n, last.n);
        EXPECT_LT(first.targetSeconds, last.targetSeconds);
        // Unlike the time, the number of monsters may stay level over a pack, so equality is
        // allowed here.
        EXPECT_LE(first.monsters, last.monsters);
        EXPECT_LE(last.targetSeconds, MAX_PERSON_SECONDS);
        EXPECT_TRUE(first.trappedMonsters);
    }
    // Eleven letters, the most monsters: still within 19 objects.
    const LevelPlan full = planFor("SCHALTJAHRE", 19, 20, Difficulty::Schwer);
    EXPECT_LE(static_cast<int>(full.answer.size()) + full.decoys + full.monsters, 19);
    Difficulty d;
    EXPECT_FALSE(parseDifficulty("mittel", &d));
}

} // namespace

// A class's results files together: each row once, per pupil and per question.
TEST(ResultsOverview, FilesAreReadAndSummedUpOncePerRow) {
    // The byte order mark stands in a literal of its own because a hex escape takes every hex
    // digit that follows: written together, the D and a of "Datum" would be read as part of \xBF.
    const std::string header = "\xEF\xBB\xBF"
                               "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche "
                               "Buchstaben;Punkte;Sekunden Pause;falsch gegessen\r\n";
    // The second question holds a semicolon, the separator itself, so its field is in quotes and
    // must come back as one field without them.
    const std::string tom = header +
                            "16.12.2026;09:00;TOM;Welches Tier bellt?;HUND;ja;1;20;1;81;0;K\r\n"
                            "16.12.2026;09:00;TOM;\"Eins; zwei?\";DREI;nein;1;101;2;0;5;KO\r\n";
    // An older file without the last three columns, a guarded name, and Tom's file again.
    const std::string old = "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche "
                            "Buchstaben\r\n"
                            "16.12.2026;09:05;'---;Welches Tier bellt?;HUND;ja;2;130;0\r\n";
    // readResultsFile adds to the rows already there, so one vector gathers all files: 2 + 1 + 2 =
    // 5 rows. Repeats are not dropped while reading; summarise does that.
    std::vector<ResultRow> rows;
    std::string problem;
    for (const std::string& file : {tom, old, tom})
        ASSERT_TRUE(readResultsFile(file, "f.csv", &rows, &problem)) << problem;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].question, "Eins; zwei?");
    // The apostrophe before the name keeps a spreadsheet from taking it for a formula. Reading
    // removes it, so the guard never shows up as part of the name.
    EXPECT_EQ(rows[2].name, "---");
    const ClassOverview o = summarise(rows);
    // Of the five rows, Tom's two come twice. Three distinct rows count and two are reported as
    // duplicates.
    EXPECT_EQ(o.rows, 3);
    EXPECT_EQ(o.duplicates, 2);
    ASSERT_EQ(o.quizzes.size(), 1u);
    const QuizSummary& quiz = o.quizzes[0];
    ASSERT_EQ(quiz.pupils.size(), 2u);
    // Tom was read first but stands second: pupils are ordered by name, and '-' sorts before 'T'.
    const PupilSummary& tomSummary = quiz.pupils[1];
    EXPECT_EQ(tomSummary.name, "TOM");
    EXPECT_EQ(tomSummary.questions, 2);
    EXPECT_EQ(tomSummary.solved, 1);
    EXPECT_EQ(tomSummary.points, 81);
    // Solved or not, the time counts: 20 seconds for the first question and 101 for the second
    // make 121. The points come from the first alone.
    EXPECT_EQ(tomSummary.seconds, 121);
    EXPECT_FALSE(tomSummary.needsHelp); // half solved is not under half
    const std::vector<std::string> cells = {"\u27131", "\u27171"};
    EXPECT_EQ(tomSummary.cells, cells);
    ASSERT_EQ(quiz.questions.size(), 2u);
    // These are indices into the questions, not copies: question 1 was solved by nobody and comes
    // before question 0, which both pupils solved.
    const std::vector<size_t> mostMissed = {1, 0};
    EXPECT_EQ(quiz.mostMissedFirst, mostMissed);
    const QuestionSummary& bellt = quiz.questions[0];
    EXPECT_EQ(bellt.rows, 2);
    EXPECT_EQ(bellt.solved, 2);
    // Tom needed 1 try and 20 seconds, the other pupil 2 tries and 130 seconds: 3 / 2 = 1.5 and
    // 150 / 2 = 75.
    EXPECT_DOUBLE_EQ(bellt.meanTries, 1.5);
    EXPECT_DOUBLE_EQ(bellt.meanSeconds, 75);
    // Wrong letters are counted per question. The K and O eaten in Tom's second question do not
    // add to this one.
    const std::vector<std::pair<char, int>> wrong = {{'K', 1}};
    EXPECT_EQ(bellt.commonWrong, wrong);
    const std::string text = overviewText(o, {"a.csv", "b.csv", "a.csv"});
    // These pieces fix the column widths and the German decimal comma as well as the figures, so a
    // change to the layout shows up here too.
    for (const char* shown : {
             "TOM       1     1/2    50 %      81       121\n",
             "---       1     1/1   100 %       0       130\n",
             "TOM   \u27131  \u27171\n",
             " 1. Welches Tier bellt? (HUND): 100 % von 2, 1,5 Versuche, 75,0 s, falsch: K (1)",
         })
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // The question missed most comes first.
    EXPECT_LT(text.find("2. Eins; zwei?"), text.find("1. Welches Tier"));
    // The file name looks like a tag on purpose: it must appear escaped, and the next lines check
    // that the raw form occurs nowhere in the page.
    const std::string html = overviewHtml(o, {"<a>.csv"});
    EXPECT_NE(html.find("@page { size: A4"), std::string::npos);
    EXPECT_NE(html.find("&lt;a&gt;.csv"), std::string::npos);
    EXPECT_EQ(html.find("<a>"), std::string::npos);
    EXPECT_NE(html.find("<td>Eins; zwei?</td>"), std::string::npos);
    // What is no results file is refused with its line.
    const struct {
        std::string bytes;
        const char* problem;
    } bad[] = {
        {"Name;Punkte\r\nTOM;3\r\n", "f.csv: not a results file"},
        {header + "16.12.2026;09:00;TOM;F;A;vielleicht;1;2;0\r\n", "f.csv:2: not a results line"},
        {header + "16.12.2026;09:00;TOM;F;A;ja;x;2;0\r\n", "f.csv:2: not a results line"},
        {header + "kurz\r\n", "f.csv:2: not a results line"},
    };
    for (const auto& b : bad) {
        std::vector<ResultRow> none;
        EXPECT_FALSE(readResultsFile(b.bytes, "f.csv", &none, &problem)) << b.problem;
        EXPECT_EQ(problem.rfind(b.problem, 0), 0u) << problem;
    }
}

// The text overview prints what a file holds without its control characters: a name or
// a question with a terminal's escape codes (C0 and C1) shows '?' in their place.
TEST(ResultsOverview, TheTextNeverPrintsControlCharacters) {
    // The name starts with the one-byte escape character. The question holds U+009B, a C1 control
    // that takes two bytes in UTF-8, and must turn into a single '?' and not two.
    const std::string file = "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche "
                             "Buchstaben\r\n"
                             "16.12.2026;09:00;\x1b[2JTOM;Welches\xc2\x9b Tier?;HUND;ja;1;20;0\r\n";
    std::vector<ResultRow> rows;
    std::string problem;
    ASSERT_TRUE(readResultsFile(file, "f.csv", &rows, &problem)) << problem;
    const std::string text = overviewText(summarise(rows), {"f.csv"});
    // The bytes are taken as unsigned, since with a signed char those of umlauts and check marks
    // would be negative and fail the comparison. This loop cannot catch C1 controls, whose bytes
    // are above 0x20, so the next check looks for that pair itself.
    for (const unsigned char c : text) EXPECT_TRUE(c >= 0x20 || c == '\n') << static_cast<int>(c);
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
    // Only the escape character is replaced. The rest of the sequence stays as plain text, which
    // does nothing without it.
    EXPECT_NE(text.find("?[2JTOM"), std::string::npos) << text;
    EXPECT_NE(text.find("Welches? Tier? (HUND)"), std::string::npos) << text;
    EXPECT_NE(text.find("1 Datei,"), std::string::npos) << text;
}

// The results format has one owner: a row written is read back field for field (quotes,
// the formula guard, umlauts), today's header lists every column, and a file of an older
// form gets today's header when rows are added, its old lines read on.
TEST(ResultsFile, RowsReadBackAsWrittenAndOlderFilesGrowTodaysHeader) {
    ResultRow row;
    row.date = "17.12.2026";
    row.time = "10:05";
    row.run = "0123456789abcdef";
    row.device = "fedcba9876543210";
    // The quiz name holds the separator, so every row here depends on quoting being written and
    // read the same way.
    row.quiz = "Klasse 5a; Tiere";
    row.key = "3f2a9c1b5d7e8a90";
    // Each row strains the format in its own way: a name starting with '=' or '@' needs the
    // formula guard, doubled quotes and a semicolon need escaping, and the last question has a
    // line break inside its field, so a row cannot be found by splitting the text at line ends.
    const struct {
        const char* name;
        const char* question;
        const char* reason;
    } cases[] = {
        {"Lea Maier", "Welches Tier bellt?", REASON_SOLVED},
        {"=1+1", "Eins; \"zwei\"?", REASON_TIME},
        {"Jörg-Ünal", "Was ist gefrorenes Wasser?", REASON_MONSTER},
        {"@TOM", "Zeile\r\nzwei", REASON_LEFT},
    };
    std::string file = "\xEF\xBB\xBF" + resultsHeader();
    for (const auto& c : cases) {
        row.name = c.name;
        row.question = c.question;
        row.reason = c.reason;
        file += resultsLine(row);
    }
    std::vector<ResultRow> read;
    std::string problem;
    ASSERT_TRUE(readResultsFile(file, "k.csv", &read, &problem)) << problem;
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, cases[i].name);
        EXPECT_EQ(read[i].question, cases[i].question);
        EXPECT_EQ(read[i].reason, cases[i].reason);
        EXPECT_EQ(read[i].run, row.run);
        EXPECT_EQ(read[i].device, row.device);
        EXPECT_EQ(read[i].quiz, row.quiz);
        EXPECT_EQ(read[i].key, row.key);
    }
    // The header ends in CRLF, and those 2 bytes are cut off before it is split into fields. This
    // ties the column count constant to the header actually written.
    EXPECT_EQ(resultsFields(resultsHeader().substr(0, resultsHeader().size() - 2)).size(),
              RESULTS_COLUMN_COUNT);
    // A 12-column file: the header becomes today's, the old line reads on beside the new.
    const std::string old = "\xEF\xBB\xBF"
                            "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche "
                            "Buchstaben;Punkte;Sekunden Pause;falsch gegessen\r\n"
                            "16.12.2026;09:00;TOM;Frage;HUND;ja;1;20;0;81;0;\r\n";
    // The row still holds the values of the last case in the loop above, so the row added is the
    // one with REASON_LEFT.
    const std::string grown = resultsWithRows(old, {row});
    // The comparison starts at byte 3, behind the byte order mark, which must survive the change
    // of header.
    EXPECT_EQ(grown.compare(3, resultsHeader().size(), resultsHeader()), 0) << grown;
    // Reading appends, so the rows of the first file have to go before the count of 2 below can
    // hold.
    read.clear();
    ASSERT_TRUE(readResultsFile(grown, "k.csv", &read, &problem)) << problem;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "TOM");
    // The old line has no value for a column its file never had. It reads as an empty run and not
    // as an invented one.
    EXPECT_EQ(read[0].run, "");
    EXPECT_EQ(read[1].reason, REASON_LEFT);
}

// The overview: a row is the same row only when its run and question are the same, a
// pupil is a name on a device, runs count as --runs says, quizzes are never summed, and a
// spreadsheet's re-save or an older file reads as the same rows.
TEST(ResultsOverview, RowsRunsPupilsAndQuizzesAreToldApart) {
    // The last two members have defaults, so a case names the quiz key or the question only when
    // it is about them.
    struct Row {
        const char* name;
        const char* run;
        const char* device;
        bool solved;
        const char* key = "1234567890abcdef";
        const char* question = "Was ist gefrorenes Wasser?";
    };
    // All rows get the same date, time and answer. Whatever tells two of them apart in the cases
    // must therefore come from the name, run, device, quiz key or question.
    const auto lines = [](std::vector<Row> rows) {
        std::string text = "\xEF\xBB\xBF" + resultsHeader();
        for (const Row& row : rows) {
            ResultRow r;
            r.date = "17.12.2026";
            r.time = "10:05";
            r.name = row.name;
            r.question = row.question;
            r.answer = "EIS";
            r.solved = row.solved;
            r.tries = 1;
            r.run = row.run;
            r.device = row.device;
            // The reason follows from the result. It also decides the mark in a cell: an unsolved
            // row with REASON_TIME shows as Z, while one from a file without that column shows the
            // plain cross.
            r.reason = row.solved ? REASON_SOLVED : REASON_TIME;
            r.quiz = "Wasser";
            r.key = row.key;
            text += resultsLine(r);
        }
        return text;
    };
    const char* const A = "aaaaaaaaaaaaaaaa";
    const char* const B = "bbbbbbbbbbbbbbbb";
    // One pupil on one device plays twice, first without success and then with it, so counting the
    // first, the best or all runs gives three different results.
    const std::string twice =
        lines({{"TOM", "1111111111111111", A, false}, {"TOM", "3333333333333333", A, true}});
    // With 9 columns there is no run to read. The same question coming again is the only sign that
    // a second run began.
    const std::string old9 = "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche "
                             "Buchstaben\r\n"
                             "16.12.2026;09:05;ANA;Was ist gefrorenes Wasser?;EIS;nein;2;101;1\r\n"
                             "16.12.2026;09:07;ANA;Was ist gefrorenes Wasser?;EIS;ja;1;30;0\r\n";
    // What a spreadsheet writes when it saves the file again: Windows-1252, commas, quotes.
    const std::string utf8 = lines({{"JÖRG", "4444444444444444", A, true, "1234567890abcdef",
                                     "Wie heißt der Fluss in Köln?"}});
    // The same row as the one above, with other bytes throughout: another encoding, another
    // separator and quotes around every field. It can count as a duplicate only if rows are
    // compared after decoding.
    const std::string resaved =
        "\"Datum\",\"Uhrzeit\",\"Name\",\"Frage\",\"Antwort\",\"gel\xF6st\",\"Versuche\","
        "\"Sekunden\",\"falsche Buchstaben\",\"Punkte\",\"Sekunden Pause\",\"falsch gegessen\","
        "\"Lauf\",\"Ger\xE4t\",\"Grund\",\"Quiz\",\"Kennung\"\r\n"
        "\"17.12.2026\",\"10:05\",\"J\xD6RG\",\"Wie hei\xDFt der Fluss in K\xF6ln?\",\"EIS\","
        "\"ja\",\"1\",\"0\",\"0\",\"0\",\"0\",\"\",\"4444444444444444\",\"aaaaaaaaaaaaaaaa\","
        "\"gel\xF6st\",\"Wasser\",\"1234567890abcdef\"\r\n";
    const struct {
        const char* what;
        std::vector<std::string> files;
        RunsCounted runs;
        // The rows counted are the distinct ones read, whichever runs are chosen: with First,
        // Tom's two runs still give 2 rows although only one of them enters his result.
        int rows, duplicates;
        size_t quizzes;
        std::vector<std::string> pupils; // of the first quiz
        int solved;                      // the first pupil's
        // When all runs count, the cell lists them in order with a slash between them: "Z1/" and
        // then the check mark with 1 for a failed run followed by a solved one.
        std::string cell;                // the first pupil's first question
    } cases[] = {
        {"two LEAs on two devices, the same letters in the same minute",
         {lines({{"LEA", "1111111111111111", A, true}}),
          lines({{"LEA", "2222222222222222", B, true}})},
         RunsCounted::First,
         2,
         0,
         1,
         {"LEA", "LEA (2)"},
         1,
         "\u27131"},
        {"one file given twice",
         {lines({{"TOM", "1111111111111111", A, true}}),
          lines({{"TOM", "1111111111111111", A, true}})},
         RunsCounted::First,
         1,
         1,
         1,
         {"TOM"},
         1,
         "\u27131"},
        {"one pupil twice, the first run counts",
         {twice},
         RunsCounted::First,
         2,
         0,
         1,
         {"TOM"},
         0,
         "Z1"},
        {"one pupil twice, the best run counts",
         {twice},
         RunsCounted::Best,
         2,
         0,
         1,
         {"TOM"},
         1,
         "\u27131"},
        {"one pupil twice, all runs count",
         {twice},
         RunsCounted::All,
         2,
         0,
         1,
         {"TOM"},
         1,
         "Z1/\u27131"},
        {"two quizzes with the same question",
         {lines({{"TOM", "1111111111111111", A, true, "1111222233334444"},
                 {"TOM", "5555555555555555", A, false, "5555666677778888"}})},
         RunsCounted::All,
         2,
         0,
         2,
         {"TOM"},
         1,
         "\u27131"},
        {"a spreadsheet's Windows-1252 re-save",
         {utf8, resaved},
         RunsCounted::First,
         1,
         1,
         1,
         {"JÖRG"},
         1,
         "\u27131"},
        {"a 9-column file: a question met again begins a run",
         {old9},
         RunsCounted::All,
         2,
         0,
         1,
         {"ANA"},
         1,
         "\u27172/\u27131"},
    };
    for (const auto& c : cases) {
        std::vector<ResultRow> rows;
        std::string problem;
        // The files of a case go into one vector, as when several are given at once, so duplicates
        // are found across files.
        for (size_t i = 0; i < c.files.size(); ++i)
            ASSERT_TRUE(
                readResultsFile(c.files[i], "f" + std::to_string(i) + ".csv", &rows, &problem))
                << c.what << ": " << problem;
        const ClassOverview o = summarise(rows, c.runs);
        EXPECT_EQ(o.rows, c.rows) << c.what;
        EXPECT_EQ(o.duplicates, c.duplicates) << c.what;
        ASSERT_EQ(o.quizzes.size(), c.quizzes) << c.what;
        const QuizSummary& q = o.quizzes[0];
        EXPECT_EQ(q.questions.size(), 1u) << c.what;
        std::vector<std::string> names;
        // Two pupils with the same name on different devices stay apart, and the second is shown
        // with a number, as in "LEA (2)".
        for (const PupilSummary& p : q.pupils) names.push_back(p.name);
        EXPECT_EQ(names, c.pupils) << c.what;
        // The two checks after this one take the first pupil, so an empty list must end the test
        // here.
        ASSERT_FALSE(q.pupils.empty()) << c.what;
        EXPECT_EQ(q.pupils[0].solved, c.solved) << c.what;
        EXPECT_EQ(q.pupils[0].cells[0], c.cell) << c.what;
    }
}

// What the page asks of the results file's owner: two tabs' copies merged (every row
// once, an older header grown), and the last run with its pupil's rows.
TEST(ResultsFile, CopiesMergeAndTheLastRunIsFoundByItsRunAndPupil) {
    // Rows made here share their date and time, so merging and finding the last run can rely only
    // on the run, device, name, question and place in the file.
    const auto row = [](const char* name, const char* run, const char* device,
                        const char* question) {
        ResultRow r;
        r.date = "18.12.2026";
        r.time = "10:05";
        r.name = name;
        r.question = question;
        r.answer = "EIS";
        r.run = run;
        r.device = device;
        return r;
    };
    const ResultRow tom1 = row("Tom", "1111111111111111", "aaaaaaaaaaaaaaaa", "F1"),
                    tom2 = row("Tom", "2222222222222222", "aaaaaaaaaaaaaaaa", "F1"),
                    tom2b = row("Tom", "2222222222222222", "aaaaaaaaaaaaaaaa", "F2"),
                    ana = row("Ana", "3333333333333333", "bbbbbbbbbbbbbbbb", "F1");
    // Adding rows to an empty text starts a new file with its header, so both copies are complete
    // files in their own right.
    const std::string one = resultsWithRows("", {tom1, ana});
    const std::string two = resultsWithRows("", {tom1, tom2, tom2b});
    const std::string merged = mergedResultsText(one, two);
    std::vector<ResultRow> rows;
    std::string problem;
    ASSERT_TRUE(readResultsFile(merged, "m.csv", &rows, &problem)) << problem;
    std::vector<std::string> runs;
    for (const ResultRow& r : rows) runs.push_back(r.run.substr(0, 1) + r.question);
    // The first file's rows come first in their order, then what only the second has. Tom's first
    // row is in both and appears once: 1F1 and 3F1 from the first, 2F1 and 2F2 from the second.
    EXPECT_EQ(runs, (std::vector<std::string>{"1F1", "3F1", "2F1", "2F2"}));
    // Merging a file with itself must give the same bytes, so merging again and again does not
    // make it grow or change.
    EXPECT_EQ(mergedResultsText(one, one), one);
    // If one side is not a results file, the other is returned unchanged, whichever side it is. A
    // damaged copy must not cost the rows of the good one.
    EXPECT_EQ(mergedResultsText("kaputt", two), two);
    EXPECT_EQ(mergedResultsText(one, "kaputt"), one);
    // The last run: Tom's second (two rows); his rows: both runs, not Ana's.
    LastRun last;
    // The last run is the one the file's last row belongs to. Ana's run has the highest number but
    // stands earlier, so neither the number nor the equal times decide it.
    ASSERT_TRUE(lastRunOf(merged, &last));
    EXPECT_EQ(last.run.size(), 2u);
    EXPECT_EQ(last.run[0].run, tom2.run);
    // Three of the four merged rows are his: one from his first run and the two of his second.
    EXPECT_EQ(last.pupilRows.size(), 3u);
    for (const ResultRow& r : last.pupilRows) EXPECT_EQ(r.name, "Tom");
    // A file with only a header is readable but has no run, and that is reported as false.
    EXPECT_FALSE(lastRunOf(resultsWithRows("", {}), &last));
}
