// The main menu's keys and results.
#include "game/core/game_flow.h"
#include "game/core/game_screens.h"
#include "game/screens/menu.h"
#include "support/game_fixture.h"

namespace {

class Menu : public GameFixture {
  protected:
    BitmapHandle background;
    void SetUp() override {
        GameFixture::SetUp();
        background = snapshotScreenArea(0, 0, 639, 479);
        world.menuBackground = background.get();
        world.menuSelection = 1;
        passWith({}); // the menu is up before keys are pressed for it
    }
    static int passWith(std::initializer_list<int> keys) {
        resetKeyboard();
        for (int k : keys) keyPressed(k, 0, false);
        const int result = menuTick();
        resetKeyboard();
        return result;
    }
};

TEST_F(Menu, CursorKeysWrapAroundTheThreeItems) {
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {{1, scan::UP, 3}, {3, scan::DOWN, 1}, {1, scan::DOWN, 2}, {2, scan::UP, 1}};
    for (const auto& c : cases) {
        world.menuSelection = c.from;
        EXPECT_EQ(passWith({c.key}), MENU_STAY);
        EXPECT_EQ(world.menuSelection, c.to) << c.from;
    }
}

TEST_F(Menu, EnterChoosesStartHighscoreOrExit) {
    world.menuSelection = 1;
    EXPECT_EQ(passWith({scan::ENTER}), MENU_START);
    world.menuSelection = 2;
    EXPECT_EQ(passWith({scan::ENTER}), MENU_OPEN_TABLE);
    world.menuSelection = 3;
    EXPECT_EQ(passWith({scan::ENTER}), MENU_EXIT);
    EXPECT_EQ(world.menuSelection, 1); // EXIT puts the highlight back on START
}

// The end of a run, even with a score of 0, opens the name entry at once.
TEST_F(Menu, TheEndOfARunOpensTheEntryEvenAtZero) {
    world.score = 0;
    postAction(GameAction::GameEnded);
    gameLogic();
    EXPECT_EQ(currentScreen(), Screen::Entry);
    EXPECT_EQ(world.enteringHighscore, 1);
    EXPECT_EQ(world.pendingScore, 0);
    EXPECT_EQ(world.menuActive, 1);
}

} // namespace
