// The level list and level files as the game reads them, and loading a level.
#include "game/core/game_flow.h"
#include "game/core/game_screens.h"
#include "game/core/run.h"
#include "game/levels/level_list.h"
#include "game/levels/level_loader.h"
#include "game/screens/font.h"
#include "levelfile/level_read.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A small level in the editor's exact form (CR LF before each record line).
const std::string HUND =
    "        Welches Tier bellt?" + std::string(50, ' ') + "\r\n" + std::string(67, ' ') + "\r\n" +
    std::string(67, ' ') +
    "\r\n;\r\nHUND\r\n9\r\no 8, 3.5,12.5,  0,H\r\nm 0,10.5, 4.5,  0\r\n 0,12\r\n12, 3";

// Size 9 means cells 0 to 8, so four records are noted: the letter for its y of 12, the monster
// for its x of 10, and the walls (0, 12) and (12, 3). They are still read and kept, which is why
// their values can be checked below.
TEST(LevelFile, ReadsTheEditorsColumns) {
    const LevelData l = parseLevel(HUND, "hund.lev");
    ASSERT_TRUE(l.usable);
    // Read as the game reads them; the letter, the monster and two walls lie beyond size 9,
    // as noted.
    ASSERT_EQ(l.problems.size(), 4u);
    for (const LevelProblem& p : l.problems)
        EXPECT_NE(p.text.find("is outside the level's grid 0 to 8"), std::string::npos) << p.text;
    // The two lines of 67 blanks count as question lines. The first line is 77 characters long
    // with its padding, yet it gets no note, as the blanks after the text do not count towards the
    // 35 shown.
    ASSERT_EQ(l.questionLines.size(), 3u);
    EXPECT_EQ(l.questionLines[0].substr(0, 27), "        Welches Tier bellt?"); // blanks kept
    EXPECT_EQ(l.answer, "HUND");
    EXPECT_EQ(l.size, 9); // a single digit before the line end
    ASSERT_EQ(l.objects.size(), 2u);
    EXPECT_EQ(l.objects[0].kind, 'o');
    // Models follow the alphabet: 1 is A, 2 is B and 8 is H. A letter that does not match its
    // model is reported, as the K with model 8 below.
    EXPECT_EQ(l.objects[0].model, 8);
    EXPECT_FLOAT_EQ(l.objects[0].x, 3.5f);
    EXPECT_FLOAT_EQ(l.objects[0].y, 12.5f);
    EXPECT_EQ(l.objects[0].letter, 'H');
    EXPECT_EQ(l.objects[1].kind, 'm'); // a monster line ends after its angle
    EXPECT_EQ(l.objects[1].letter, 0);
    ASSERT_EQ(l.walls.size(), 2u);
    EXPECT_EQ(l.walls[1].x, 12); // the last line, without a line end
    EXPECT_EQ(l.walls[1].y, 3);
}

// With ';' on the first line the list of question lines is empty and does not hold one empty line.
// Blanks before the answer are skipped, and the size is read up to the first character that is no
// digit, so "12 remark" gives 12.
TEST(LevelFile, QuestionsMayBeMissingAndAnswerIsTheFirstWord) {
    const LevelData l = parseLevel(";\n  KATZE und mehr\n12 remark\n 1, 1\n", "k.lev");
    ASSERT_TRUE(l.usable);
    EXPECT_TRUE(l.questionLines.empty());
    EXPECT_EQ(l.answer, "KATZE");
    EXPECT_EQ(l.size, 12);
}

TEST(LevelFile, BrokenLevelsNameFileAndLine) {
    struct Case {
        const char* text;
        bool usable;
        const char* problem;
    };
    // Faults in the head (question end, answer, size) make a level unusable; faults in the records
    // after it are only reported. A wall is held against two limits: 35 fails the fixed range 0 to
    // 34 and is reported as such first, while 12 fails only the grid 0 to 11 of a level of size
    // 12.
    const Case cases[] = {
        {"Frage\nHUND\n12\n", false, "x.lev:3: no line beginning with ';'"},
        {"Frage\n;\nHUND\n", false, "x.lev:3: the file ends before the size line"},
        {";\nHUND\n35\n", false, "x.lev:3: size 35 is outside 1 to 34"},
        {";\nHUND\n0\n", false, "x.lev:3: size 0"},
        {";\nHUND\nzz\n", false, "x.lev:3: the size line holds no number"},
        {";\n\n12\n", false, "x.lev:2: the answer line holds no word"},
        {";\nABCDEFGHIJKL\n12\n", false, "longer than 11 letters"},
        {";\nHund\n12\n", false, "capital letters"},
        {";\nHUND\n12\no 8, 3.5\n", true, "x.lev:4: letter line shorter than its 19 columns"},
        {";\nHUND\n12\n 3\n", true, "x.lev:4: wall line shorter"},
        {";\nHUND\n12\n35, 3\n", true, "x.lev:4: wall cell (35, 3) is outside 0 to 34"},
        {";\nHUND\n12\n-1, 3\n", true, "outside 0 to 34"},
        {";\nHUND\n12\no 8,35.5, 3.5,  0,H\n", true, "object position outside"},
        {";\nHUND\n12\no27, 3.5, 3.5,  0,H\n", true, "letter model 27"},
        {";\nHUND\n12\no 8, 3.5, 3.5,  0,K\n", true, "does not match model 8"},
        {";\nHUND\n12\nm 5, 3.5, 3.5,  0\n", true, "monster model 5"},
        {";\nHUND\n12\nm 0, 3.5, 3.5,400\n", true, "turn angle 400"},
        {";\nHUND\n12\nm 0, x.5, 3.5,  0\n", true, "not a number"},
        {";\nHUND\n12\n\n 1, 1\n", true, "x.lev:4: empty line"},
        // Parts the game never shows: beyond the level's size, or a question line cut.
        {";\nHUND\n12\n12, 3\n", true,
         "x.lev:4: the wall (12, 3) is outside the level's grid 0 to 11"},
        {";\nHUND\n12\nm 0, 3.5,20.5,  0\n", true, "x.lev:4: the monster at (3, 20) is outside"},
        {";\nHUND\n12\no 8,12.0, 3.5,  0,H\n", true, "x.lev:4: the letter H at (12, 3) is outside"},
        {"Welches Tier bellt, wenn es Hunger hat?\n;\nHUND\n12\n", true,
         "x.lev:1: question line longer than 35 characters: the game shows the first 35"},
    };
    for (const Case& c : cases) {
        const LevelData l = parseLevel(c.text, "x.lev");
        EXPECT_EQ(l.usable, c.usable) << c.text;
        // front() on an empty list is undefined, so the test stops here if nothing was reported.
        // Only the first problem is compared, which makes the order of the reader's checks part of
        // what is tested.
        ASSERT_FALSE(l.problems.empty()) << c.text;
        EXPECT_NE(l.problems.front().text.find(c.problem), std::string::npos)
            << c.text << " -> " << l.problems.front().text;
    }
}

// The editor says the reader's problems in German, with the line on its own.
TEST(LevelFile, ProblemsAreSaidInGermanToo) {
    // The German text holds neither file name nor line number; the line is a field of its own. The
    // texts are compared byte for byte, so this source and the message catalogue need the same
    // encoding for umlauts and quotation marks.
    const struct {
        const char* text;
        int line;
        const char* german;
    } cases[] = {
        {"Frage\nHUND\n12\n", 3, "keine Zeile mit „;“ am Anfang beendet die Frage"},
        {";\nHUND\n35\n", 3, "die Größe 35 liegt nicht zwischen 1 und 34"},
        {";\nHUN7\n12\n", 2, "die Antwort „HUN7“ enthält „7“, keinen Großbuchstaben A-Z"},
        {";\nHUND\n12\n35, 3\n", 4, "das Mauerfeld (35, 3) liegt außerhalb von 0 bis 34"},
        {";\nHUND\n12\n12, 3\n", 4, "die Mauer (12, 3) liegt außerhalb des Gitters 0 bis 11"},
        {";\nHUND\n12\no 8, 3.5, 3.5,  0,K\n", 4, "Buchstabe „K“ passt nicht zu Modell 8"},
    };
    for (const auto& c : cases) {
        const LevelData l = parseLevel(c.text, "x.lev");
        ASSERT_FALSE(l.problems.empty()) << c.text;
        EXPECT_EQ(l.problems.front().german, c.german) << c.text;
        EXPECT_EQ(l.problems.front().line, c.line) << c.text;
    }
}

TEST(LevelFile, ATwentiethObjectIsSkipped) {
    std::string text = ";\nHUND\n34\n";
    for (int i = 0; i < 20; ++i) text += "m 0," + std::to_string(10 + i) + ".5, 3.5,  0\n";
    const LevelData l = parseLevel(text, "many.lev");
    EXPECT_TRUE(l.usable);
    EXPECT_EQ(l.objects.size(), 19u);
    ASSERT_EQ(l.problems.size(), 1u);
    EXPECT_NE(l.problems[0].text.find("many.lev:23: a twentieth object"), std::string::npos);
}

TEST(LevelFile, LongLinesAreReadIn99CharacterPieces) {
    const std::string question(150, 'Q');
    // The question's 150 characters are read as 99 and 51. The wall line has 125, and the blank
    // rest of it becomes neither a second wall nor an empty line.
    const LevelData l =
        parseLevel(question + "\n;\nHUND\n12\n 1, 1" + std::string(120, ' ') + "\n", "long.lev");
    ASSERT_EQ(l.questionLines.size(), 2u); // drawn as two lines, as the game reads them
    EXPECT_EQ(l.questionLines[0].size(), 99u);
    EXPECT_EQ(l.walls.size(), 1u);
    ASSERT_EQ(l.problems.size(), 3u); // both question pieces are longer than a shown line
    EXPECT_NE(l.problems[0].text.find("long.lev:5: line longer than 99"), std::string::npos);
    EXPECT_NE(l.problems[1].text.find("long.lev:1: question line longer than 35"),
              std::string::npos);
}

class LevelLoading : public FolderGameFixture {};

TEST_F(LevelLoading, ObjectsAreNumberedAndRegisteredInFileOrder) {
    write("tobralux.ini", "erste.lev  a remark\nzweite.lev\n");
    write("erste.lev",
          ";\nAB\n12\no 1, 3.5,12.5,  0,A\no 2, 3.0,12.0,  0,B\n 3,12\nm 0, 6.5, 6.5, 90\n");
    world.openMenuAfterDraw = 1;
    // Numbering starts at 1, so the third object of the file is objects[3]; the count starts from
    // zero here so that the numbers below hold.
    world.objectCount = 0;
    ASSERT_TRUE(loadLevel(1));
    EXPECT_STREQ(world.levelFileName, "erste.lev");
    EXPECT_STREQ(world.answer, "AB");
    EXPECT_EQ(world.levelSize, 12);
    EXPECT_EQ(world.objectCount, 3);
    // Object 2 at (3.0, 12.0) occupies four cells, over object 1's cell (3, 12).
    for (auto [i, j] : {std::pair{2, 11}, {2, 12}, {3, 11}, {3, 12}})
        EXPECT_EQ(world.grid.objectAt[i][j], 2);
    EXPECT_EQ(world.grid.walls[3][12], 1); // a wall over an object keeps both
    EXPECT_EQ(world.objects[3].kind, 'm');
    EXPECT_EQ(world.objects[3].angle, 90);
    EXPECT_EQ(world.objects[3].active, 1);
    EXPECT_LT(activeBackend().nowMicros(), 20000u); // one swap, no question screen behind the menu
}

// The question stands five seconds from the frame that first shows it; no pass waits,
// and play begins with the clock full, counted from the question's end.
TEST_F(LevelLoading, TheQuestionShowsForFiveSecondsThenPlayBegins) {
    write("tobralux.ini", "erste.lev\n");
    write("erste.lev", "Frage\n;\nAB\n12\n");
    // The link puts the shipped fonts at the relative path "Font"; it must stand before
    // startLevel() brings up the question, whose text is looked for below.
    std::filesystem::create_directory_symlink(TOBRALUX_DATA "/Font", "Font");
    resetFonts();
    world.levelCount = 1;
    world.openMenuAfterDraw = 0;
    ASSERT_TRUE(startLevel(1));
    EXPECT_EQ(currentScreen(), Screen::Question);
    int lit = 0;
    for (int x = 40; x < 200; ++x)
        for (int y = 40; y < 90; ++y) lit += displaySurface.at(x, y) == QUESTION_COLOUR;
    EXPECT_GT(lit, 30); // the question's text
    drawFrame();        // the first frame that shows it
    // Taken after the drawing, because the question's time counts from the frame that shows it and
    // not from startLevel().
    const uint32_t shown = elapsedMicroseconds();
    // One millisecond short of the end the question must still stand; the one millisecond further
    // down reaches the limit exactly, and that already begins play.
    waitMilliseconds(QUESTION_MILLISECONDS - 1);
    gameLogic();
    drawFrame();
    EXPECT_EQ(currentScreen(), Screen::Question);
    waitMilliseconds(1);
    gameLogic();
    EXPECT_EQ(currentScreen(), Screen::Play);
    EXPECT_EQ(world.timeLeft, LEVEL_SECONDS);
    // The clock of play starts at the question's end, not at the pass that noticed it. The
    // unsigned subtraction stays right even when the 32-bit microsecond counter wraps, after about
    // 71 minutes.
    EXPECT_EQ(static_cast<uint32_t>(world.lastFrameTime) - shown, QUESTION_MILLISECONDS * 1000u);
    resetFonts();
}

TEST_F(LevelLoading, ProblemsOfListAndFileAreReported) {
    // A level's number is its line in the list, and the blank line keeps its place: "fehlt.lev" is
    // level 3. The last name has 44 characters, over the limit of 31.
    write("tobralux.ini", "erste.lev\n   \nfehlt.lev\n" + std::string(40, 'x') + ".lev\n");
    write("erste.lev", "Frage\nAB\n12\n");
    const struct {
        int k;
        const char* message;
    } cases[] = {
        {1, "erste.lev:3: no line beginning with ';'"},
        {2, "tobralux.ini:2: the line names no level file"},
        {3, "fehlt.lev: the level file cannot be opened"},
        {4, "tobralux.ini:4: the file name is longer than 31"},
        {9, "tobralux.ini:9: there is no such line"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(loadLevel(c.k));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(LevelLoading, BrokenLevelsAreSkippedAndNothingPlayableEndsTheProgram) {
    write("tobralux.ini", "kaputt.lev\ngut.lev\n");
    write("kaputt.lev", "Frage\n");
    write("gut.lev", ";\nAB\n12\n");
    // The broken level is counted too, since only the lines of the list are counted and no level
    // file is read.
    world.levelCount = countLevels("tobralux.ini");
    world.openMenuAfterDraw = 1;
    ::testing::internal::CaptureStderr();
    startGame(currentRun());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.levelNumber, 2);
    EXPECT_STREQ(world.levelFileName, "gut.lev");
    write("tobralux.ini", "kaputt.lev\n");
    // The count is kept apart from the list file, so it is set again after the list is rewritten.
    // With no level left to go on to, startGame() must return false.
    world.levelCount = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(startGame(currentRun()));
    ::testing::internal::GetCapturedStderr();
}

class LevelListCount : public FolderTest {};

TEST_F(LevelListCount, LevelListIsCountedIn99CharacterPieces) {
    write("list.txt", "a.lev\nb.lev\n" + std::string(150, 'x') + "\nlast");
    // The number can be higher than that of the real lines: this file has four, but the 150
    // characters count as pieces of 99 and 51.
    EXPECT_EQ(countLevels("list.txt"), 5); // 2 lines, 150 chars in 2 pieces, a last line
    write("empty.txt", "");
    EXPECT_EQ(countLevels("empty.txt"), 0);
    ::testing::internal::CaptureStderr();
    // A missing list gives 0 just like an empty one; only the message on stderr, which names the
    // file, tells them apart.
    EXPECT_EQ(countLevels("missing.ini"), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.ini"), std::string::npos);
}

} // namespace
