// The main menu's keys and results.
#include "game/core/game_flow.h"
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
    static int passWith(std::initializer_list<int> keys, int pending = -1) {
        resetKeyboard();
        for (int k : keys) keyPressed(k, 0, false);
        const int result = runMenu(pending);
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
    EXPECT_EQ(passWith({scan::ENTER}), MENU_STAY);
    EXPECT_EQ(world.showingHighscores, 1);
    world.showingHighscores = 0;
    world.menuSelection = 3;
    EXPECT_EQ(passWith({scan::ENTER}), MENU_EXIT);
    EXPECT_EQ(world.menuSelection, 1); // EXIT puts the highlight back on START
}

TEST_F(Menu, APendingScoreOfZeroStartsTheEntry) {
    EXPECT_EQ(passWith({}, 0), 0);
    EXPECT_EQ(world.enteringHighscore, 1);
    world.enteringHighscore = 0;
    EXPECT_EQ(passWith({}, -7), MENU_STAY); // below 0: none
    EXPECT_EQ(world.enteringHighscore, 0);
}

} // namespace
