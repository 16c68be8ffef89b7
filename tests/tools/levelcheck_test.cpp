// levelcheck names the fault of each broken level.
#include "mazes/level_check.h"
#include "mazes/route_overlay.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A closed level of cells 0..last (10 x 10 by default, size line 11) with the given
// answer; extra lines are added.
std::string level(const std::string& answer, const std::string& records, bool closed = true,
                  int last = 10) {
    std::string text = "Frage\r\n;\r\n" + answer + "\r\n" + std::to_string(last + 1);
    text += records;
    for (int k = 0; k <= last; ++k)
        for (auto [x, y] : {std::pair{k, 0}, {k, last}, {0, k}, {last, k}}) {
            if (!closed && x == last && y == 5) continue;
            char wall[8];
            std::snprintf(wall, sizeof wall, "%2d,%2d", x, y);
            text += std::string("\r\n") + wall;
        }
    return text;
}

const std::string A = "\r\no 1, 4.5, 4.5,  0,A";
const std::string B = "\r\no 2, 6.5, 6.5,  0,B";
std::string gapWall() {
    std::string text;
    for (int y = 1; y <= 9; ++y)
        if (y != 5) text += "\r\n 3," + std::string(y < 10 ? " " : "") + std::to_string(y);
    return text;
}
const std::string GAP_WALL = gapWall();
const std::string FAR_AS = "\r\no 1,25.5,25.5,  0,A\r\no 1,25.5,24.5,  0,A\r\no 1,24.5,25.5,  "
                           "0,A\r\no 1,24.5,24.5,  0,A";
const std::string NEAR_BS = "\r\no 2, 2.5, 4.5,  0,B\r\no 2, 2.5, 5.5,  0,B\r\no 2, 4.5, 2.5,  "
                            "0,B\r\no 2, 5.5, 2.5,  0,B";

TEST(LevelCheck, NamesTheFaultOfEachBrokenLevel) {
    const struct {
        std::string text;
        const char* finding; // empty: a good level
    } cases[] = {
        {level("AB", A + B), ""},
        {level("AB", A), "the answer needs 1 x B, the maze holds 0"},
        {level("AB", A + B, false), "the border does not close the maze"},
        {level("AB", A + B + "\r\n 2, 2"), "the start cell (2, 2) is a wall"},
        {level("AB", A + B + "\r\no 3, 2.5, 2.5,  0,C"), "an object stands on the start cell"},
        // The player starts on the corner of (1, 1), (2, 1), (1, 2) and (2, 2).
        {level("AB", A + B + "\r\n 1, 2"), "a wall at (1, 2) touches the start corner"},
        {level("AB", A + B + "\r\n 1, 1"), "a wall at (1, 1) touches the start corner"},
        {level("AB", A + B + "\r\n 2, 1"), "a wall at (2, 1) touches the start corner"},
        {level("AB", A + B + "\r\n 3, 3"), ""}, // beside the corner: no finding
        // B walled in: cells around (6, 6).
        {level("AB", A + B + "\r\n 5, 6\r\n 7, 6\r\n 6, 5\r\n 6, 7"), "letter B cannot be reached"},
        {level("ABCDEFGHIJKL", A), "longer than 11 letters"},
        {level("AB", A + B + "\r\nm 0,40.5, 3.5,  0"), "object position outside"},
        // A wall at x = 3 with one gap at (3, 5): what stands in the gap blocks the way.
        {level("AB", A + B + GAP_WALL + "\r\no 3, 3.5, 5.5,  0,C"), "a wrong letter must be eaten"},
        {level("AB", A + B + GAP_WALL + "\r\nm 0, 3.5, 5.5,  0"),
         "a monster starts on the only route"},
        {level("AB", A + B + GAP_WALL), ""}, // the gap free: a fair level
        // Four trips across an open 26 x 26 room.
        {level("ABABABAB", FAR_AS + NEAR_BS, true, 27),
         "needs 145 s of its 101 s at a person's pace (over 70 %)"},
        // Two trips: 65 s at the game's speeds (under the old 75 s), 73 s at a person's pace.
        {level("ABAB", FAR_AS + NEAR_BS, true, 27),
         "needs 73 s of its 101 s at a person's pace (over 70 %)"},
        {level("AB", FAR_AS + NEAR_BS, true, 27), ""}, // one trip: 36 s
    };
    const TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = (dir / "test.lev").string();
        std::ofstream(path, std::ios::binary) << c.text;
        const std::vector<std::string> findings = checkLevel(path);
        if (std::string(c.finding).empty()) {
            EXPECT_TRUE(findings.empty()) << findings.front();
            continue;
        }
        ASSERT_FALSE(findings.empty()) << c.finding;
        bool named = false;
        for (const std::string& f : findings)
            named = named || f.find(c.finding) != std::string::npos;
        EXPECT_TRUE(named) << c.finding << " -> " << findings.front();
    }
}

// The route the editor shows over the grid: levelcheck's route for every shipped level;
// for a broken level the route across a monster, the cells and letters out of reach.
// Question lines the game would show otherwise than written: UTF-8 text (the file is
// read as Windows-1252) is named with the line as it would look, a byte without a glyph
// with its code; Windows-1252 text with umlauts and quotes is fine.
TEST(LevelCheck, QuestionLinesTheGameCannotShowAsWrittenAreNamed) {
    const struct {
        std::string question;
        const char* finding; // empty: none
    } cases[] = {
        {"Wie hei\xC3\x9Ft der Fluss in K\xC3\xB6ln?",
         "the question line is UTF-8 text; the game shows it as \"Wie hei\xC3\x83\xC5\xB8t der "
         "Fluss in K\xC3\x83\xC2\xB6ln?\""},
        {"Wer schrieb den \x84"
         "Faust\x93? K\xF6ln, Stra\xDF"
         "e",
         ""},
        {"Ein Zeichen \x81 ohne Bild", "the question line holds the byte 0x81"},
        {"Ein Steuerzeichen \x1B[2J", "the question line holds the byte 0x1B"},
    };
    for (const auto& c : cases) {
        std::string text = level("A", A);
        text.replace(0, 5, c.question);
        const LevelData parsed = parseLevel(text, "frage.lev");
        ASSERT_TRUE(parsed.usable) << c.question;
        std::string found;
        int line = 0;
        for (const LevelFinding& f : findLevelProblems(parsed))
            if (f.kind == LevelFinding::Kind::QuestionUtf8 ||
                f.kind == LevelFinding::Kind::QuestionByte)
                found += f.text, line = f.line;
        if (*c.finding == 0) {
            EXPECT_EQ(found, "") << c.question;
            continue;
        }
        EXPECT_EQ(found.rfind(c.finding, 0), 0u) << found;
        EXPECT_EQ(line, 1);
    }
}

TEST(RouteOverlay, ShowsLevelchecksRouteAndWhatIsOutOfReach) {
    const std::vector<std::string> shipped =
        levelsOfList(std::string(TOBRALUX_DATA) + "/tobralux.ini");
    EXPECT_GE(shipped.size(), 20u);
    for (const std::string& path : shipped) {
        const LevelReport report = reportLevel(path);
        const RouteOverlay overlay = routeOverlay(report.level);
        EXPECT_TRUE(overlay.route.found) << path;
        EXPECT_EQ(overlay.rule, RouteRule::Clean) << path;
        EXPECT_EQ(overlay.route.cells, report.route.cells) << path;
        EXPECT_TRUE(overlay.unreachable.empty() && overlay.monstersOnRoute.empty() &&
                    overlay.lettersOutOfReach.empty())
            << path;
    }
    std::string fullWall;
    for (int y = 1; y <= 9; ++y) fullWall += "\r\n 3," + std::string(1, ' ') + std::to_string(y);
    const struct {
        const char* what;
        std::string text;
        bool found;
        RouteRule rule;
        size_t unreachable;
        std::vector<Cell> monsters, letters;
    } cases[] = {
        {"open", level("AB", A + B), true, RouteRule::Clean, 0, {}, {}},
        {"a monster in the only gap",
         level("AB", A + B + GAP_WALL + "\r\nm 0, 3.5, 5.5,  0"),
         true,
         RouteRule::MonsterCellsOpen,
         0,
         {{3, 5}},
         {}},
        // x = 4..9 behind the wall: 6 x 9 cells, A at (4, 4) and B at (6, 6) among them
        {"a closed wall",
         level("AB", A + B + fullWall),
         false,
         RouteRule::AnyLetter,
         54,
         {},
         {{4, 4}, {6, 6}}},
    };
    for (const auto& c : cases) {
        const RouteOverlay overlay = routeOverlay(parseLevel(c.text, "t.lev"));
        EXPECT_EQ(overlay.route.found, c.found) << c.what;
        EXPECT_EQ(overlay.rule, c.rule) << c.what;
        EXPECT_EQ(overlay.unreachable.size(), c.unreachable) << c.what;
        EXPECT_EQ(overlay.monstersOnRoute, c.monsters) << c.what;
        EXPECT_EQ(overlay.lettersOutOfReach, c.letters) << c.what;
    }
}

} // namespace
