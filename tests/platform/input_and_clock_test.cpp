// The key table, character codes, the event queue, the random generator and the
// headless script reader.
#include "platform/headless/script.h"
#include "platform/keyboard.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Feeds key presses, queued events, random limits and script text into the platform code and
// checks the results. The key table, the event queue and the random generator are shared by the
// whole process, so tests that depend on their starting state reset them first. Pressed keys land
// both in the table that keyIsDown() reads and in the queue that takeEvent() empties.
// parseScript() turns text into timed actions, or fails with a message that starts with file and
// line.
TEST(Keyboard, KeyTableFollowsPressAndReleaseAndIgnoresCodesOutsideIt) {
    resetKeyboard();
    keyPressed(scan::UP, 0, false);
    keyPressed(scan::ALT, 0, false);
    EXPECT_EQ(keyIsDown(72), 1);
    EXPECT_EQ(keyIsDown(56), 1);
    keyReleased(scan::UP);
    EXPECT_EQ(keyIsDown(72), 0);
    for (int code : {-1, 0, 128, 255, 100000}) EXPECT_EQ(keyIsDown(code), 0) << code;
    keyPressed(500, 0, false); // no table entry: only queued
    EXPECT_EQ(keyIsDown(500), 0);
    resetKeyboard();
    EXPECT_EQ(keyIsDown(56), 0);
}

TEST(Keyboard, EventQueueKeepsOrderAndDropsTheNewestWhenFull) {
    resetKeyboard();
    // The loop number travels as charCode, so the drained events show which were kept: 0 to 255
    // come out in order, and 256 to 299 found the queue full.
    for (int i = 0; i < 300; ++i) queueEvent({EVENT_KEY_DOWN, 0, i});
    InputEvent e;
    int expected = 0;
    while (takeEvent(&e)) EXPECT_EQ(e.charCode, expected++);
    EXPECT_EQ(expected, 256);
}

TEST(Keyboard, CharacterCodesFollowShiftAndCapsLock) {
    struct Case {
        int scanCode;
        bool shift, caps;
        int expected;
    };
    // Shift and caps lock cancel each other for letters, so M with both gives 'm'. Keys without a
    // character and codes outside the table give 0, while Escape keeps 27 even with shift.
    const Case cases[] = {
        {scan::M, false, false, 'm'},
        {scan::M, true, false, 'M'},
        {scan::M, false, true, 'M'},
        {scan::M, true, true, 'm'},
        {scan::S, false, false, 's'},
        {scan::ESCAPE, true, false, 27},
        {scan::BACKSPACE, false, false, 8},
        {scan::ENTER, false, false, 13},
        {scan::SPACE, false, false, ' '},
        {scan::DIGIT_0, false, false, '0'},
        {scan::DIGIT_1, false, false, '1'},
        {scan::UP, false, false, 0},
        {scan::ALT, false, false, 0},
        {scan::LEFT_SHIFT, true, false, 0},
        {-3, false, false, 0},
        {999, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(charCodeFor(c.scanCode, c.shift, c.caps), c.expected) << "scan " << c.scanCode;
}

TEST(Random, SameSequenceEveryRunAndWithinRange) {
    resetRandom();
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(randomBelow(360));
    resetRandom();
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const int v = randomBelow(360);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 360);
        seen.insert(v);
    }
    // A hundred even draws from 360 values give about 87 different ones, so 60 leaves room for
    // chance repeats.
    EXPECT_GT(seen.size(), 60u); // spread out, not stuck
    EXPECT_EQ(randomBelow(1), 0);
    // No value lies below a limit of zero or less; the answer is 0, as for a limit of 1.
    EXPECT_EQ(randomBelow(0), 0);
    EXPECT_EQ(randomBelow(-5), 0);
}

TEST(Script, PressBecomesDownAndUpAndAQuitFollowsTheLastAction) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(parseScript("# a comment\n\n0 press m   # eat\n50 down lshift\n50 press a\n"
                            "2000 shot out.png\n",
                            "s.txt", &actions, &error))
        << error;
    // Each press makes two actions, lshift and the shot one each, and the added quit is the
    // seventh.
    ASSERT_EQ(actions.size(), 7u);
    EXPECT_EQ(actions[0].verb, ScriptVerb::Down);
    EXPECT_EQ(actions[0].scanCode, scan::M);
    EXPECT_EQ(actions[1].verb, ScriptVerb::Down); // lshift at 50
    // Equal times keep the order of the script: lshift goes down before a, both at 50 ms.
    EXPECT_EQ(actions[2].scanCode, scan::A);
    EXPECT_EQ(actions[3].verb, ScriptVerb::Up); // m released at 100
    EXPECT_EQ(actions[3].atMicros, 100000u);
    EXPECT_EQ(actions[4].atMicros, 150000u); // a released
    EXPECT_EQ(actions[5].file, "out.png");
    EXPECT_EQ(actions[6].verb, ScriptVerb::Quit);
    // Script times are milliseconds, action times microseconds. The quit comes one second after
    // the last action: 2000 ms + 1000 ms = 3,000,000 us.
    EXPECT_EQ(actions[6].atMicros, 3000000u);
    EXPECT_EQ(charCodeFor(actions[2].scanCode, true, false), 'A');
    EXPECT_EQ(charCodeFor(actions[2].scanCode, false, false), 'a');
}

TEST(Script, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"0 press q\nabc down up\n", "s.txt:2:"},
        {"0 jump\n", "s.txt:1:"},
        {"10 down\n", "s.txt:1:"},
        {"10 down f2\n", "s.txt:1:"},
        {"\n\n5 shot\n", "s.txt:3:"},
        {"5 suspend soon\n", "s.txt:1:"},
        {"100 quit\n50 quit\n", "s.txt:2:"},
        {"5 quit now\n", "s.txt:1:"},
        {"-5 quit\n", "s.txt:1:"},
        {"5\n", "s.txt:1:"},
        {"0 press UP\n", "s.txt:1:"},
        {"999999999999 quit\n", "s.txt:1: time 999999999999 lies beyond the run's horizon"},
        {"5 tap 10\n", "s.txt:1: tap needs a point"},
        {"5 tap -1 20\n", "s.txt:1: tap needs a point"},
        {"5 tap 10 20 30\n", "s.txt:1: unexpected '30'"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "s.txt", &actions, &error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // message's prefix.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    }
}

// A line of a megabyte is quoted cut to a readable length.
TEST(Script, AHugeBadLineIsQuotedShort) {
    std::vector<ScriptAction> actions;
    std::string error;
    EXPECT_FALSE(parseScript("0 " + std::string(1 << 20, 'x') + "\n", "s.txt", &actions, &error));
    EXPECT_EQ(error.rfind("s.txt:1: unknown action 'xxxx", 0), 0u) << error.substr(0, 80);
    EXPECT_LT(error.size(), 100u);
}

} // namespace
