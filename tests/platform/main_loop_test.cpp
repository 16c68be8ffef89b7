// The main loop's pass order, exit after the current pass, the headless clock and
// the script's window actions.
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the main loop against the headless back end and records what each callback did. The
// callbacks append to the shared event list, and logic() also notes the virtual time and asks for
// the exit once enough passes are done. The fixture clears these globals and registers the
// callbacks before each test; script() then opens the display and loads the actions, and
// runMainLoop() plays them. Time is virtual: it moves through passes, swaps and waits, so exact
// microseconds can be expected.
std::vector<std::string> events;
int passes = 0;
int exitAfterPasses = 3;
std::vector<uint64_t> logicTimes;

void logKey(const InputEvent& e) {
    events.push_back("key " + std::to_string(e.charCode));
}
void logic() {
    events.push_back("logic");
    logicTimes.push_back(activeBackend().nowMicros());
    // The request does not cut the pass short: draw() still runs after it, so three passes log
    // three draws.
    if (++passes == exitAfterPasses) requestExit();
}
void draw() {
    events.push_back("draw");
    // The swap is what moves the virtual clock on to the next 1/60 s.
    swapBuffers(1);
}
int suspendAnswer(int kind) {
    events.push_back("suspend " + std::to_string(kind));
    return 1;
}
void modeSwitched(const ModeInfo&, int windowed) {
    events.push_back("modeswitch " + std::to_string(windowed));
}

class MainLoop : public ::testing::Test {
  protected:
    // Tests replace some of these callbacks, so all are set again here. A test that needs a second
    // run calls this by hand.
    void SetUp() override {
        events.clear();
        logicTimes.clear();
        passes = 0;
        exitAfterPasses = 3;
        resetFramework();
        resetKeyboard();
        headlessBackend().reset();
        useBackend(&headlessBackend());
        ASSERT_NE(initFramework("test"), nullptr);
        setDrawCallback(draw);
        setLogicCallback(logic);
        setKeyDownCallback(logKey);
        setSuspendCallback(suspendAnswer);
        setModeSwitchCallback(modeSwitched);
    }
    // Call this before runMainLoop(). The preset mode answers chooseDisplayMode(), so no dialog is
    // needed. A failed ASSERT here leaves only this helper, not the test that called it.
    void script(const std::string& text, int windowed = 1) {
        headlessBackend().setPresetMode(ModeInfo{0, 64, 40, 8}, windowed);
        ModeInfo mode;
        int w = windowed;
        ASSERT_EQ(chooseDisplayMode(&mode, &w), 1);
        ASSERT_EQ(setDisplayMode(mode, w, 2, 1), 1);
        std::vector<ScriptAction> actions;
        std::string error;
        ASSERT_TRUE(parseScript(text, "test", &actions, &error)) << error;
        headlessBackend().setScript(actions);
    }
};

TEST_F(MainLoop, EventsThenLogicThenDrawAndExitAfterThePass) {
    script("0 press a\n0 press b\n");
    EXPECT_EQ(runMainLoop(), 0);
    // Both keys are due at time 0 and are delivered before the first logic call.
    const std::vector<std::string> expected = {"key 97", "key 98", "logic", "draw",
                                               "logic",  "draw",   "logic", "draw"};
    EXPECT_EQ(events, expected);
}

TEST_F(MainLoop, KeyUpAndRepeatReachNoHandlerButTheKeyTable) {
    script("0 down up\n20 up up\n");
    exitAfterPasses = 4;
    int seenDown = 0;
    // The lambda captures nothing, so it reaches the local count through a static pointer, set
    // anew on each run.
    static int* counter;
    counter = &seenDown;
    setLogicCallback([] {
        *counter += keyIsDown(72);
        logic();
    });
    runMainLoop();
    EXPECT_EQ(events.front(), "key 0"); // cursor up has no character
    EXPECT_EQ(std::count(events.begin(), events.end(), "key 0"), 1);
    // Of the four passes, the third and fourth start after 33 ms and find the key already up.
    EXPECT_EQ(seenDown, 2); // held at 0 and 16.7 ms, released at 20 ms
}

TEST_F(MainLoop, SwapsPaceTheVirtualClockTo60Hz) {
    script("");
    exitAfterPasses = 60;
    runMainLoop();
    ASSERT_EQ(logicTimes.size(), 60u);
    // Each pass takes 100 us; the swap then waits for the next 1/60 s.
    EXPECT_EQ(logicTimes[0], 100u);
    // The swaps end at 16667 and 33334 us, each multiple of 1/60 s rounded up on its own. Adding a
    // rounded 16667 sixty times would drift to 1000020 us.
    EXPECT_EQ(logicTimes[1], 16767u);
    EXPECT_EQ(logicTimes[2], 33434u);
    EXPECT_EQ(activeBackend().nowMicros(), 1000000u); // 60 swaps: exactly one second
}

TEST_F(MainLoop, SuspendHoldsThePassesWhileTheClockRuns) {
    script("20 suspend 3000\n");
    exitAfterPasses = 5;
    runMainLoop();
    // The suspend is due at 20 ms, after the second pass began at 16.8 ms, so both its calls come
    // ahead of the third logic call.
    const std::vector<std::string> head(events.begin(), events.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"logic", "draw", "logic", "draw", "suspend 1",
                                              "suspend 2"}));
    EXPECT_GE(logicTimes[2] - logicTimes[1], 3000000u);
}

TEST_F(MainLoop, InactiveApplicationRunsLogicButNoDraw) {
    script("");
    setApplicationActive(false);
    exitAfterPasses = 2;
    setLogicCallback([] {
        logic();
        waitMilliseconds(10); // keeps the virtual clock moving without a draw
    });
    runMainLoop();
    EXPECT_EQ(events, (std::vector<std::string>{"logic", "logic"}));
    setApplicationActive(true);
}

TEST_F(MainLoop, ModeSwitchCallsBackWithTheOtherWindowFlag) {
    script("10 modeswitch\n40 modeswitch\n");
    exitAfterPasses = 5;
    runMainLoop();
    // The run starts windowed, so two switches report each flag once. Counting ignores where among
    // the passes the calls fall.
    EXPECT_EQ(std::count(events.begin(), events.end(), "modeswitch 0"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "modeswitch 1"), 1);
}

TEST_F(MainLoop, CloseEndsAWindowedRunButNotAFullScreenOne) {
    // A high limit that stops the run if the close does not.
    exitAfterPasses = 1000;
    script("30 close\n");
    runMainLoop();
    EXPECT_EQ(passes, 3); // passes at 0, 16.7 and 33.3 ms; the close came before the third
    SetUp();
    exitAfterPasses = 20;
    // Twenty passes reach past 300 ms, so the close at 30 ms has come up long before the end.
    script("30 close\n", 0);
    runMainLoop();
    EXPECT_EQ(passes, 20);
}

uint64_t stateTime = 0;
TEST_F(MainLoop, ScriptActionsHappenAtTheirTimeInsideABusyWait) {
    script("1234 state x.json\n");
    headlessBackend().setStateWriter([](const char*) {
        stateTime = activeBackend().nowMicros();
        return true;
    });
    exitAfterPasses = 1;
    setLogicCallback([] {
        logic();
        // One long wait covers the action's time. The writer must see 1234 ms, not the time at
        // which the wait starts or ends.
        waitMilliseconds(5000);
    });
    runMainLoop();
    EXPECT_EQ(stateTime, 1234000u);
    headlessBackend().setStateWriter(nullptr);
}

TEST_F(MainLoop, TimerWrapsAt32Bits) {
    script("");
    startTimer();
    waitMilliseconds(4294967); // 4294967000 us, just below 2^32
    const uint32_t before = elapsedMicroseconds();
    EXPECT_EQ(before, 4294967000u);
    waitMilliseconds(1);
    const uint32_t after = elapsedMicroseconds();
    EXPECT_EQ(after, 704u); // 4294968000 - 2^32
    // Unsigned subtraction still gives the true 1000 us across the wrap, although after is smaller
    // than before.
    EXPECT_EQ(static_cast<uint32_t>(after - before), 1000u);
}

TEST_F(MainLoop, APassThatNeverWaitsStillEndsAScript) {
    script("5 quit\n");
    setDrawCallback(nullptr);
    exitAfterPasses = -1;
    // This callback never asks for the exit, and without a draw nothing swaps or waits, so only
    // the scripted quit can end the loop.
    setLogicCallback([] { ++passes; });
    EXPECT_EQ(runMainLoop(), 0); // the clock is moved on by the back end, so quit comes
    EXPECT_GT(passes, 0);
}

} // namespace
