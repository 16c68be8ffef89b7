// Play rules: the player's movement, monsters, letters and the level's clock.
#include "game/core/game_flow.h"
#include "game/core/game_screens.h"
#include "game/core/letters.h"
#include "game/core/monsters.h"
#include "game/core/player.h"
#include "game/core/sound.h"
#include "platform/headless/null_audio.h"
#include "platform/random.h"
#include "support/game_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// One pass at 60 passes a second, in microseconds.
constexpr uint32_t ONE_SIXTIETH = 16667;

class Movement : public GameFixture {
  protected:
    // Clears the keyboard first, because keys held for the previous case would otherwise still be
    // down and add to the movement.
    void hold(std::initializer_list<int> keys) {
        resetKeyboard();
        for (int k : keys) keyPressed(k, 0, false);
    }
};

// Walking covers 3 cells a second, so 100000 microseconds give 0.3 cells. Heading 0 looks along +y
// and degrees grow to the left: 90 is -x, 180 is -y, 270 is +x.
TEST_F(Movement, DirectionsFollowTheHeading) {
    struct Case {
        int heading;
        std::initializer_list<int> keys;
        float dx, dy;
    };
    const Case cases[] = {
        {0, {scan::UP}, 0, 1},
        {90, {scan::UP}, -1, 0},
        {270, {scan::UP}, 1, 0},
        {180, {scan::UP}, 0, -1},
        {0, {scan::DOWN}, 0, -1},
        {0, {scan::ALT, scan::RIGHT}, 1, 0},
        {0, {scan::ALT, scan::LEFT}, -1, 0},
        {0, {scan::UP, scan::DOWN}, 0, 0},
    };
    for (const Case& c : cases) {
        world.playerX = world.playerY = 10.5f;
        world.viewAngle = c.heading;
        hold(c.keys);
        movePlayer(100000); // 0.3 cells
        EXPECT_NEAR(world.playerX - 10.5f, 0.3f * c.dx, 1e-4) << c.heading;
        EXPECT_NEAR(world.playerY - 10.5f, 0.3f * c.dy, 1e-4) << c.heading;
        EXPECT_EQ(world.viewAngle, c.heading); // strafing and walking do not turn
    }
}

// The turn is 120 degrees a second plus a half, truncated: 10000 microseconds give 1.2 + 0.5 =
// 1.7, so 1, and 3333 give 0.4 + 0.5 = 0.9, so 0. The heading then wraps into 0 to 359, so 1 - 2
// becomes 359.
TEST_F(Movement, TurningIsRoundedToWholeDegreesAndWraps) {
    struct Case {
        int heading;
        std::initializer_list<int> keys;
        uint32_t dt;
        int expected;
    };
    const Case cases[] = {
        {1, {scan::RIGHT}, ONE_SIXTIETH, 359}, // 2 degrees at 60 passes a second
        {0, {scan::LEFT}, ONE_SIXTIETH, 2},
        {0, {scan::LEFT}, 10000, 1}, // 100 passes a second: 1 degree
        {0, {scan::LEFT}, 3333, 0},  // 300 passes a second: none
        {358, {scan::LEFT}, ONE_SIXTIETH, 0},
        {10, {scan::LEFT, scan::RIGHT}, ONE_SIXTIETH, 10}, // both: the difference
        {0, {scan::LEFT, scan::LEFT_SHIFT}, 200000, 25},   // 24 + trunc(0.6 + 0.5)
    };
    for (const Case& c : cases) {
        world.playerX = world.playerY = 10.5f;
        world.viewAngle = c.heading;
        hold(c.keys);
        movePlayer(c.dt);
        EXPECT_EQ(world.viewAngle, c.expected) << c.heading << " dt " << c.dt;
    }
}

// The wall test looks 0.3 cells ahead of the player. A step that fails it is dropped whole, not
// shortened, so the player stays at 3.693 and is not moved up to 3.7.
TEST_F(Movement, WallsStopThePlayerAtTheMarginAndLetItSlide) {
    world.grid.walls[2][4] = 1;
    world.playerX = 2.5f;
    world.playerY = 3.69f;
    world.viewAngle = 0;
    hold({scan::UP});
    movePlayer(1000); // to 3.693: trunc(3.993) = 3, allowed
    EXPECT_NEAR(world.playerY, 3.693f, 1e-4);
    movePlayer(3000); // to 3.702: trunc(4.002) = 4 is the wall
    EXPECT_NEAR(world.playerY, 3.693f, 1e-4);
    // Diagonally into a wall along x: the y part of the move is kept.
    world.grid.walls[6][5] = 1;
    // The step is 0.15 cells, about 0.106 on each axis. 5.756 + 0.3 lies in wall cell 6, so x
    // stays; y goes to 5.606, and its test at 5.906 is still in cell 5.
    world.playerX = 5.65f;
    world.playerY = 5.5f;
    world.viewAngle = 315; // towards +x and +y
    movePlayer(50000);
    EXPECT_NEAR(world.playerX, 5.65f, 1e-4);
    EXPECT_GT(world.playerY, 5.6f);
}

TEST_F(Movement, AVeryLongPassKeepsHeadingAndCellsInRange) {
    world.playerX = world.playerY = 10.5f;
    world.viewAngle = 5;
    hold({scan::UP, scan::LEFT, scan::LEFT_SHIFT});
    // This time fits an unsigned 32-bit number but not a signed one. It makes a step of 12000
    // cells and a turn of over 480000 degrees, so taking off 360 once would not bring the heading
    // back into range.
    movePlayer(4000000000u); // over an hour away
    EXPECT_GE(world.viewAngle, 0);
    EXPECT_LE(world.viewAngle, 359);
    EXPECT_FLOAT_EQ(world.playerX, 10.5f); // the step ends outside the grid: a wall
    EXPECT_FLOAT_EQ(world.playerY, 10.5f);
}

TEST_F(Movement, KeysOfTheKeyDownHandler) {
    struct Case {
        int ch;
        int monstersMove, altMonsterModel;
    };
    const Case cases[] = {{'m', 0, 0}, {'M', 1, 0}, {'s', 1, 1}, {'S', 1, 0}, {'x', 1, 0}};
    for (const Case& c : cases) {
        world.monstersMove = 1;
        world.altMonsterModel = 0;
        // The scan code stays 0, so the character alone decides, and upper case does not count as
        // lower case.
        onKeyDown({EVENT_KEY_DOWN, 0, c.ch});
        EXPECT_EQ(world.monstersMove, c.monstersMove) << char(c.ch);
        EXPECT_EQ(world.altMonsterModel, c.altMonsterModel) << char(c.ch);
    }
    onKeyDown({EVENT_KEY_DOWN, scan::ESCAPE, 27});
    EXPECT_TRUE(exitRequested());
}

class Monsters : public GameFixture {};

// Monsters go 2.5 cells a second, and their number in the grid moves along with them. The blocking
// test adds 0.499 to the position; a blocked monster keeps its place and takes a new random angle.
TEST_F(Monsters, WalkUntilAWallThenTurnAtRandom) {
    world.grid.walls[7][5] = 1;
    const int m = addObject('m', 0, 5.5f, 5.5f, 270);
    moveMonsters(400000); // 1.0 cell along +x
    EXPECT_FLOAT_EQ(world.objects[m].x, 6.5f);
    EXPECT_EQ(world.grid.objectAt[6][5], m);
    EXPECT_EQ(world.grid.objectAt[5][5], 0);
    // The generator is reset again after the expected angle is drawn, so that the monster's turn
    // draws that same number and not the next one.
    resetRandom();
    const int expected = randomBelow(360);
    resetRandom();
    moveMonsters(4000); // 6.51: trunc(7.009) = 7 is the wall
    EXPECT_FLOAT_EQ(world.objects[m].x, 6.5f);
    EXPECT_EQ(world.objects[m].angle, expected); // the generator's first number, in every run
}

// At 6.45 the monster reaches from 5.951 to 6.949, so it fills cells 5 and 6. Another object's
// number in a cell stops it just as a wall does.
TEST_F(Monsters, LettersAndOtherMonstersBlockAndMKeyFreezes) {
    const int letter = addObject('o', 1, 7.5f, 5.5f);
    const int m = addObject('m', 0, 5.5f, 5.5f, 270);
    moveMonsters(380000); // to 6.45: cells 5 and 6
    EXPECT_NEAR(world.objects[m].x, 6.45f, 1e-4);
    moveMonsters(40000); // to 6.55: trunc(7.049) is the letter's cell
    EXPECT_NEAR(world.objects[m].x, 6.45f, 1e-4);
    EXPECT_EQ(world.grid.objectAt[7][5], letter);
    // The blocked move gave the monster a random angle, so it is set back here; if it is still 270
    // after the frozen pass, no new one was drawn.
    world.objects[m].angle = 270;
    world.monstersMove = 0;
    moveMonsters(100000);
    EXPECT_NEAR(world.objects[m].x, 6.45f, 1e-4);
    EXPECT_EQ(world.objects[m].angle, 270); // standing in its own cells: not blocked
}

// Both stand at y = 5.5, so the distance is the difference in x: 0.6 is a catch and 0.8 is not.
TEST_F(Monsters, KillDistance) {
    const int m = addObject('m', 0, 6.0f, 5.5f);
    EXPECT_EQ(world.grid.objectAt[5][5], m);
    EXPECT_EQ(world.grid.objectAt[6][5], m);
    world.playerY = 5.5f;
    world.playerX = 6.6f;
    EXPECT_TRUE(monsterCatches(m));
    world.playerX = 6.8f;
    EXPECT_FALSE(monsterCatches(m));
}

// The pass would carry the monster 10000 cells. Cells outside the grid block like walls, so the
// whole move is refused.
TEST_F(Monsters, ALongPassNeverLeavesTheGrid) {
    wallAround(35);
    const int m = addObject('m', 0, 5.5f, 5.5f, 90); // along -x
    moveMonsters(4000000000u);
    EXPECT_FLOAT_EQ(world.objects[m].x, 5.5f);
}

class Letters : public GameFixture {
  protected:
    // Letters are numbered from A = 1, so H is 8 and X is 24. The object count grows with each
    // one, which puts them one cell apart. X is not in the answer, and level 1 of 2 is not the
    // last.
    void SetUp() override {
        GameFixture::SetUp();
        std::snprintf(world.answer, sizeof world.answer, "HUND");
        world.levelNumber = 1;
        world.levelCount = 2;
        for (char c : std::string("HUNDX"))
            addObject('o', c - 'A' + 1, 3.5f + world.objectCount, 3.5f);
    }
    // Finds the lowest-numbered object with this letter, eaten or not. Objects count from 1, so 0
    // can mean none.
    static int objectOf(char c) {
        for (int n = 1; n <= world.objectCount; ++n)
            if (world.objects[n].letter == c) return n;
        return 0;
    }
};

// After H and U the answer wants N, so D is wrong, yet it joins the word and its object goes
// inactive. Spitting takes it off the end and registers the object again beside the player.
TEST_F(Letters, WrongLettersStayUntilSpatOut) {
    for (char c : std::string("HUD")) eatLetter(objectOf(c));
    EXPECT_STREQ(world.eatenWord, "HUD");
    EXPECT_EQ(world.eatenLength, 3);
    EXPECT_EQ(world.objects[objectOf('D')].active, 0);
    world.playerX = world.playerY = 20.5f;
    spitLetter();
    EXPECT_STREQ(world.eatenWord, "HU");
    const WorldObject& d = world.objects[objectOf('D')];
    EXPECT_EQ(d.active, 1);
    EXPECT_FLOAT_EQ(d.x, 21.5f); // the +x neighbour
    EXPECT_FLOAT_EQ(d.y, 20.5f);
    EXPECT_EQ(world.grid.objectAt[21][20], objectOf('D'));
}

// Of two eaten X objects the one with the higher number comes back first. With all four neighbours
// walled the word must stay as it is, or the letter would be lost.
TEST_F(Letters, SpitTakesTheHighestEatenObjectAndNeedsAFreeNeighbour) {
    const int secondX = addObject('o', 24, 15.5f, 3.5f);
    eatLetter(objectOf('X'));
    eatLetter(secondX);
    world.playerX = world.playerY = 20.5f;
    for (auto [i, j] : {std::pair{21, 20}, {19, 20}, {20, 21}, {20, 19}})
        world.grid.walls[i][j] = 1;
    spitLetter();
    EXPECT_STREQ(world.eatenWord, "XX"); // nowhere to put it
    world.grid.walls[20][19] = 0;
    spitLetter();
    EXPECT_STREQ(world.eatenWord, "X");
    EXPECT_EQ(world.objects[secondX].active, 1);
    EXPECT_FLOAT_EQ(world.objects[secondX].y, 19.5f);
    // The first X is still inactive, so there is an object to give back; the empty word alone has
    // to stop the call, and the length must not fall to -1.
    world.eatenLength = 0;
    world.eatenWord[0] = '\0';
    spitLetter(); // empty word: nothing
    EXPECT_EQ(world.eatenLength, 0);
}

// The word takes at most eleven letters. A refused one must stay active and registered, or it
// would vanish from the level without being in the word.
TEST_F(Letters, ATwelfthLetterIsNotEaten) {
    const int extra = addObject('o', 5, 30.5f, 30.5f);
    std::snprintf(world.eatenWord, sizeof world.eatenWord, "ABCDEFGHIJK");
    world.eatenLength = 11;
    eatLetter(extra);
    EXPECT_EQ(world.eatenLength, 11);
    EXPECT_EQ(world.objects[extra].active, 1);
    EXPECT_EQ(world.grid.objectAt[30][30], extra);
}

// The angle grows by the time divided by 10000, with the rest dropped: 16667 gives 1 and 9999
// gives 0. 360 itself is kept; the step past it wraps to 1.
TEST_F(Letters, SpinByElapsedTimeOverTenThousand) {
    world.objects[1].angle = 359;
    world.objects[2].active = 0;
    spinLetters(ONE_SIXTIETH); // 1 degree
    EXPECT_EQ(world.objects[1].angle, 360);
    spinLetters(ONE_SIXTIETH);
    EXPECT_EQ(world.objects[1].angle, 1);
    EXPECT_EQ(world.objects[2].angle, 0); // eaten letters do not spin
    spinLetters(9999);
    EXPECT_EQ(world.objects[1].angle, 1);
}

class Flow : public GameFixture {
  protected:
    TempFolder folder;
    std::string log;
    // The log and the null device are set before initSound, so the log holds the sound calls from
    // the first one on.
    void SetUp() override {
        GameFixture::SetUp();
        log = (folder / "flow-sound.log").string(); // a folder of the test's own
        std::string problem;
        ASSERT_TRUE(nullAudio().setLog(log, &problem)) << problem;
        useAudioDevice(&nullAudio());
        initSound();
        enterScreen(Screen::Play);
    }
    void TearDown() override {
        shutdownSound();
        nullAudio().closeLog();
    }
    std::string sounds() {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The clock moves on first, then gameLogic takes the time since lastFrameTime. Parts of a
    // millisecond are cut off.
    static void pass(uint32_t micros) {
        waitMilliseconds(static_cast<int>(micros / 1000));
        gameLogic();
    }
    // The message screen stands MESSAGE_MILLISECONDS from the frame that shows it, Escape
    // aside; then the entry opens with the score.
    static void expectMessageThenEntry(int score) {
        ASSERT_EQ(currentScreen(), Screen::Message);
        drawFrame();
        // One millisecond short of the limit the message must still stand; the next one must end
        // it.
        waitMilliseconds(MESSAGE_MILLISECONDS - 1);
        gameLogic();
        EXPECT_EQ(currentScreen(), Screen::Message);
        waitMilliseconds(1);
        gameLogic();
        EXPECT_EQ(currentScreen(), Screen::Entry);
        EXPECT_EQ(world.menuActive, 1);
        EXPECT_EQ(world.pendingScore, score);
    }
};

// The cue goes by the whole seconds left. The second pass leaves 100.96, still 100, so only the
// latch keeps the music from starting twice.
TEST_F(Flow, ClockMusicCuesAndTimeOut) {
    wallAround(10);
    world.playerX = world.playerY = 2.0f;
    world.timeLeft = LEVEL_SECONDS;
    world.lastFrameTime = static_cast<int32_t>(elapsedMicroseconds());
    pass(20000); // 100.98: cue 100 starts the music
    pass(20000); // still 100: the latch holds
    EXPECT_EQ(world.musicCueLatch, 1);
    std::string s = sounds();
    EXPECT_EQ(s.find("play 8"), s.rfind("play 8"));
    pass(1000000); // 99: the latch re-arms
    EXPECT_EQ(world.musicCueLatch, 0);
    // Exactly 0 is not yet a time-out.
    world.timeLeft = 0.0f;
    // With the frame time set to now, the next pass takes no time and timeLeft stays exactly 0.
    // The 1000 microseconds after it bring it to -0.001, which ends the game and is stored as 0.
    world.lastFrameTime = static_cast<int32_t>(elapsedMicroseconds());
    gameLogic();
    EXPECT_EQ(world.menuActive, 0);
    world.score = 42;
    pass(1000);
    EXPECT_EQ(world.menuActive, 1);
    EXPECT_EQ(world.timeLeft, 0.0f);
    s = sounds();
    EXPECT_LT(s.rfind("stop 8"), s.rfind("play 2"));
    // GAME OVER stands five seconds from its first frame, then the name entry opens.
    expectMessageThenEntry(42);
}

// 57.8 seconds count as 57, so the score is 10 + 57 = 67. On the last level sound 5 plays in place
// of sound 4, after sound 8 is stopped.
TEST_F(Flow, SolvingAddsTheWholeSecondsLeft) {
    world.levelNumber = 1;
    world.levelCount = 1; // the last level: "Spiel gewonnen"
    std::snprintf(world.answer, sizeof world.answer, "A");
    const int a = addObject('o', 1, 5.5f, 5.5f);
    world.timeLeft = 57.8f;
    world.score = 10;
    eatLetter(a);
    EXPECT_EQ(world.score, 67);
    expectMessageThenEntry(67);
    const std::string s = sounds();
    EXPECT_NE(s.find("play 5"), std::string::npos);
    EXPECT_EQ(s.find("play 4"), std::string::npos);
    EXPECT_LT(s.rfind("stop 8"), s.find("play 5"));
}

} // namespace

namespace {

// A lost focus pauses play (when the setting says so) and the game never goes on by
// itself; in the menu it changes nothing.
TEST_F(Movement, ALostFocusPausesPlayAndTheFocusBackDoesNotGoOn) {
    struct Case {
        bool setting;
        int menuActive;
        int pausedAfter;
    };
    // A pause needs both the setting and a running game, so the third case stays at 0 although the
    // setting is on.
    const Case cases[] = {{true, 0, 1}, {false, 0, 0}, {true, 1, 0}};
    for (const Case& c : cases) {
        setPauseOnFocusLoss(c.setting);
        world.paused = 0;
        enterScreen(c.menuActive != 0 ? Screen::Menu : Screen::Play);
        onActivate(0);
        onActivate(1);
        EXPECT_EQ(world.paused, c.pausedAfter) << c.setting << c.menuActive;
    }
    setPauseOnFocusLoss(true);
    // While paused, only P and Escape count: 'm' does not switch the monsters.
    enterScreen(Screen::Play);
    world.paused = 1;
    world.monstersMove = 1;
    // Outside a pause this character sets monstersMove from 1 to 0, so an unchanged 1 shows that
    // the key was ignored.
    onKeyDown({EVENT_KEY_DOWN, scan::M, 'm'});
    EXPECT_EQ(world.monstersMove, 1);
    onKeyDown({EVENT_KEY_DOWN, scan::P, 'p'});
    EXPECT_EQ(world.paused, 0);
}

} // namespace
