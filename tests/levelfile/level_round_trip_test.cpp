// The level library's reader and writer agree: what is written reads back as it was
// read, for the forms people and tools write, and the shipped levels byte for byte.
#include "levelfile/level_read.h"
#include "levelfile/level_write.h"
#include "levelfile/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Strips only the blank character, so a stray CR or tab at a line's end survives and still shows
// up as a difference in summary(). A line of nothing but blanks needs its own return, because
// substr() throws when it starts at npos.
std::string trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// What a reading says of a level, with the question lines as shown (blanks trimmed)
// and the empty lines a writer adds up to three.
std::string summary(const LevelData& level) {
    // Two levels count as equal when these strings are equal, so a field left out here can change
    // unnoticed by that comparison. Padding to three question lines lets a level with one line
    // match its written form with three.
    std::ostringstream out;
    for (size_t i = 0; i < 3; ++i)
        out << "q" << i << "="
            << (i < level.questionLines.size() ? trimmed(level.questionLines[i]) : "") << "|";
    out << level.answer << "|" << level.size << "|" << level.usable << "|";
    // Positions are cut to their cell, so 3.5 and 3.9 look alike, and the turn angle is left out.
    // Such a difference can show only where written texts are compared.
    for (const LevelObject& o : level.objects)
        out << o.kind << o.model << "@" << static_cast<int>(o.x) << "," << static_cast<int>(o.y)
            << o.letter << ";";
    for (const LevelWall& w : level.walls) out << w.x << "," << w.y << ";";
    return out.str();
}

// With "\r\n" the text "AB\n11" becomes "AB\r\n11"; with "\n" it comes back unchanged.
std::string withLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

} // namespace

TEST(LevelRoundTrip, WhatIsWrittenReadsBackAsRead) {
    // The last wall, "10,10", has no line end, so reading up to the end of the file is covered
    // too. It needs at least size 11, whose grid is 0 to 10; a smaller size would add notes.
    const std::string objects = "o 1, 3.5, 3.5,  0,A\no 2, 4.5, 3.5,  0,B\nm 0, 6.5, 6.5,  0\n"
                                " 0, 0\n 5, 5\n10,10";
    // 60 characters are more than the 35 the game shows, which gives a note, but fewer than 99, so
    // the line is not split.
    const std::string sixty(60, 'x');
    struct Case {
        const char* name;
        std::string text;
        const char* answer;
        int size;
        size_t questionLines;
    } cases[] = {
        {"one question line", "Frage\n;\nAB\n11\n" + objects, "AB", 11, 1},
        {"two question lines", "Wie heißt\ndas Tier?\n;\nAB\n11\n" + objects, "AB", 11, 2},
        {"three question lines", "eins\nzwei\ndrei\n;\nAB\n12\n" + objects, "AB", 12, 3},
        {"no question line", ";\nAB\n11\n" + objects, "AB", 11, 0},
        {"a long question line", sixty + "\n\n\n;\nAB\n11\n" + objects, "AB", 11, 3},
        {"a long line beginning with ';' after its blanks",
         "  ;" + std::string(40, 'y') + "\n;\nAB\n11\n" + objects, "AB", 11, 1},
        {"answer with more words", "Frage\n;\nAB  und mehr\n11\n" + objects, "AB", 11, 1},
    };
    for (const Case& c : cases) {
        for (const char* end : {"\n", "\r\n"}) {
            // For "\n" end[1] is the terminating zero, for "\r\n" it is the '\n', and that picks
            // the label.
            SCOPED_TRACE(std::string(c.name) + (end[1] ? " CR LF" : " LF"));
            const LevelData first = parseLevel(withLineEnds(c.text, end), "a.lev");
            EXPECT_EQ(first.answer, c.answer);
            EXPECT_EQ(first.size, c.size);
            EXPECT_EQ(first.questionLines.size(), c.questionLines);
            EXPECT_EQ(first.objects.size(), 3u);
            EXPECT_EQ(first.walls.size(), 3u);
            // An unusable level ends the whole test here, so the cases after it do not run.
            ASSERT_TRUE(first.usable);
            const std::string written = levelFileText(first);
            const LevelData second = parseLevel(written, "b.lev");
            EXPECT_EQ(summary(second), summary(first));
            // Only the notes of long question lines, the same ones again.
            ASSERT_EQ(second.problems.size(), first.problems.size());
            // The German texts are compared because they carry no file name; the two readings were
            // given different ones, "a.lev" and "b.lev".
            for (size_t i = 0; i < first.problems.size(); ++i)
                EXPECT_EQ(second.problems[i].german, first.problems[i].german);
            // The first text may differ from the written one, for instance in words after the
            // answer, but from the first writing on the bytes must stay the same.
            EXPECT_EQ(levelFileText(second), written) << "writing is stable";
        }
    }
}

TEST(LevelRoundTrip, EveryShippedLevelIsWrittenBackByteForByte) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TOBRALUX_SOURCE "/data/game")) {
        if (entry.path().extension() != ".lev") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps CR LF as it is on systems that translate line ends, which the
        // comparison of bytes relies on.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const LevelData level = parseLevel(bytes, entry.path().string());
        EXPECT_TRUE(level.usable);
        EXPECT_TRUE(level.problems.empty());
        EXPECT_EQ(levelFileText(level), bytes);
        ++levels;
    }
    // A folder without levels would pass the loop with nothing checked, so the count is fixed; it
    // changes whenever a level is added or removed.
    EXPECT_EQ(levels, 20);
}

// The message catalogue: a text per language, its values put in where "{n}" stands; a
// value not given leaves its place as it is.
TEST(Messages, ValuesGoWhereTheirNumbersStandInEitherLanguage) {
    const struct {
        MessageLanguage language;
        MessageId id;
        std::initializer_list<std::string> values;
        const char* text;
    } cases[] = {
        {MessageLanguage::English, MessageId::AtLine, {"f.txt", "7"}, "f.txt:7: "},
        {MessageLanguage::German, MessageId::AtLine, {"Eingabe", "7"}, "Eingabe, Zeile 7: "},
        {MessageLanguage::German,
         MessageId::AnswerTooFewLetters,
         {"AB", "2"},
         "die Antwort „AB“ hat nur 2 Buchstaben; ein Labyrinth braucht mindestens 3"},
        {MessageLanguage::English,
         MessageId::NoFairMaze,
         {"HUND"},
         "no fair maze found for 'HUND'"},
        {MessageLanguage::English,
         MessageId::QuestionTwice,
         {},
         "the same question as on line {1} (it is asked twice)"},
    };
    for (const auto& c : cases) EXPECT_EQ(message(c.language, c.id, c.values), c.text);
    // Count is no message of its own, and it gives the same English text even when German is asked
    // for.
    EXPECT_EQ(message(MessageLanguage::German, MessageId::Count), "(unknown message)");
}
