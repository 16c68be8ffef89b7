#include "game/core/game_screens.h"

#include "game/core/game_flow.h"
#include "game/core/player.h"
#include "game/core/progress.h"
#include "game/core/pupil_name.h"
#include "game/core/quiz_start.h"
#include "game/core/run.h"
#include "game/core/sound.h"
#include "game/core/startup.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/levels/level_loader.h"
#include "game/render/maze_looks.h"
#include "game/render/play_view.h"
#include "game/screens/highscores.h"
#include "game/screens/how_to.h"
#include "game/screens/menu.h"
#include "game/screens/name_entry.h"
#include "game/screens/quiz_results.h"
#include "platform/framework.h"
#include "platform/keyboard.h"
#include "platform/surface.h"
#include "platform/timer.h"

#include <cstdio>

namespace {

// A key that closes a menu screen rests the screen this long (as the menus always did).
constexpr int KEY_REST_MILLISECONDS = 200;

struct Action {
    GameAction action;
    int value;
};
// Fixed room: a pass posts at most a few actions.
constexpr int ACTION_ROOM = 8;
Action queue[ACTION_ROOM];
int queued = 0;

// A time on the game clock that starts with the first frame shown after it was set:
// what the player sees stands its whole length, however long the pass that set it took.
struct Timer {
    bool on = false;
    bool armed = false;
    uint32_t until = 0;
    int length = 0;
};
// A timed screen's current wait (the title's steps, the question).
Timer screenTimer;
// A rest of the whole screen: no tick, the picture stays; then the action, if any.
struct Rest {
    Timer timer;
    bool then = false;
    Action action{};
};
Rest rest;

Screen screen = Screen::Title;
bool howToDue = false;
Action startAfterName{}; // the start of a quiz run that waits for the pupil's name
int startAfterHowTo = 0; // the level the game after the how-to page starts at (0: the first)
bool tickedSinceEnter = false;
uint32_t screensEntered = 0; // tells a tick that entered another screen from one that did not
int titleStep = 0;

// True once the game clock has reached t (the clock wraps: compared by difference).
bool reached(uint32_t t) {
    return static_cast<int32_t>(elapsedMicroseconds() - t) >= 0;
}

void startWait(Timer* t, int ms) {
    t->on = true;
    t->armed = false;
    t->length = ms;
}

bool running(const Timer& t) {
    return t.on && (!t.armed || !reached(t.until));
}

void armAtThisFrame(Timer* t) {
    if (!t->on || t->armed) return;
    t->armed = true;
    t->until = elapsedMicroseconds() + static_cast<uint32_t>(t->length) * 1000u;
}

void startRest(int ms, bool then, Action action) {
    startWait(&rest.timer, ms);
    rest.then = then;
    rest.action = action;
}

// The flags the state file shows, from the screen.
void showScreenInWorld() {
    WorldState& w = world;
    switch (screen) {
    case Screen::Menu:
    case Screen::PackList:
    case Screen::Table:
    case Screen::Entry:
    case Screen::Results:
    case Screen::HowTo:
    case Screen::Name:
        w.menuActive = 1;
        break;
    case Screen::Title:
    case Screen::Question:
    case Screen::Play:
    case Screen::Backdrop:
        w.menuActive = 0;
        break;
    case Screen::Message:
        break; // a message stands over play or, after a time-out, already over the menu
    }
    w.showingHighscores = screen == Screen::Table ? 1 : 0;
}

// WEITER (Level n) under START once a game of the starting run's levels reached level
// n > 1 that its list still has.
void offerContinue() {
    const Run& run = theStartingRun();
    const int reached = levelReached(run);
    const std::string list =
        (run.levelFolder.empty() ? std::string() : run.levelFolder + "/") + LEVEL_LIST_FILE;
    setMenuContinueLevel(reached > 1 && reached <= countLevels(list.c_str()) ? reached : 0);
}

// --- The steps of each screen ---

void titleTick() {
    if (!titleSkipped()) {
        if (running(screenTimer)) return;
        const int wait = drawTitleStep(titleStep++);
        if (wait >= 0) {
            startWait(&screenTimer, wait);
            return;
        }
    }
    clearScreen();
    screenTimer.on = false;
    finishGameStart();
}

void menuScreenTick() {
    stopSound(SOUND_MUSIC);
    switch (menuTick()) {
    case MENU_START:
        postAction(GameAction::NewGame);
        break;
    case MENU_CONTINUE:
        postAction(GameAction::NewGame, menuContinueLevel());
        break;
    case MENU_EXIT:
        postAction(GameAction::Quit);
        break;
    case MENU_OPEN_PACKS:
        openPackList();
        enterScreen(Screen::PackList);
        holdScreen(KEY_REST_MILLISECONDS);
        break;
    case MENU_OPEN_TABLE:
        openHighscoreTable();
        enterScreen(Screen::Table);
        holdScreen(KEY_REST_MILLISECONDS);
        break;
    case MENU_IGNORED:
        holdScreen(KEY_REST_MILLISECONDS);
        break;
    default:
        break;
    }
}

void packListScreenTick() {
    stopSound(SOUND_MUSIC);
    switch (packListTick()) {
    case MENU_PACK:
        holdScreenThen(KEY_REST_MILLISECONDS, GameAction::PlayPack, chosenMenuPack());
        break;
    case MENU_BACK:
        holdScreenThen(KEY_REST_MILLISECONDS, GameAction::OpenMenu);
        break;
    default:
        break;
    }
}

void tableScreenTick() {
    stopSound(SOUND_MUSIC);
    if (highscoreTableTick()) holdScreenThen(KEY_REST_MILLISECONDS, GameAction::OpenMenu);
}

void entryScreenTick() {
    stopSound(SOUND_MUSIC);
    if (highscoreEntryTick()) holdScreenThen(KEY_REST_MILLISECONDS, GameAction::EntryDone);
}

void resultsScreenTickStep() {
    stopSound(SOUND_MUSIC);
    // Enter turns the page (the old page rests) or, after the last, closes the screen.
    switch (resultsScreenTick()) {
    case ResultsKey::PageTurned:
        holdScreen(KEY_REST_MILLISECONDS);
        break;
    case ResultsKey::Closed:
        holdScreenThen(KEY_REST_MILLISECONDS, GameAction::OpenMenu);
        break;
    case ResultsKey::None:
        break;
    }
}

void nameScreenTick() {
    stopSound(SOUND_MUSIC);
    if (!nameEntryTick()) return;
    takePupilName(enteredPupilName());
    holdScreenThen(KEY_REST_MILLISECONDS, startAfterName.action, startAfterName.value);
}

void howToScreenTick() {
    stopSound(SOUND_MUSIC);
    // As START (or WEITER) in the menu: the question follows at once.
    if (howToTick()) postAction(GameAction::NewGame, startAfterHowTo);
}

void questionTick() {
    if (running(screenTimer)) return;
    screenTimer.on = false;
    beginPlay(screenTimer.until);
}

void noTick() {}

void presentOnly() {}

void backdropDraw() {
    // The pass that entered the backdrop shows the cleared screen; the one after its
    // play pass darkens the view into the menu's picture.
    if (!tickedSinceEnter) return;
    drawPlayView();
    darkenAndKeepMenuBackground();
    world.openMenuAfterDraw = 0;
    enterScreen(Screen::Menu);
}

struct ScreenSteps {
    void (*tick)();
    void (*draw)();
};

// Indexed by Screen.
constexpr ScreenSteps STEPS[] = {
    {titleTick, presentOnly},                   // Title
    {playPass, backdropDraw},                   // Backdrop
    {menuScreenTick, drawMenu},                 // Menu
    {packListScreenTick, drawPackList},         // PackList
    {tableScreenTick, drawHighscoreTable},      // Table
    {entryScreenTick, drawHighscoreEntry},      // Entry
    {resultsScreenTickStep, drawResultsScreen}, // Results
    {questionTick, presentOnly},                // Question
    {playPass, drawPlayFrame},                  // Play
    {howToScreenTick, drawHowTo},               // HowTo
    {noTick, drawCelebration},                  // Message
    {nameScreenTick, drawNameEntry},            // Name
};
static_assert(sizeof STEPS / sizeof STEPS[0] == static_cast<size_t>(Screen::Name) + 1);

// --- The actions ---

void run(const Action& a) {
    WorldState& w = world;
    switch (a.action) {
    case GameAction::NewGame:
    case GameAction::PlayPack: {
        Run run = theStartingRun();
        std::string problem;
        // Checked before anything changes: a run that cannot start leaves the game as
        // it is, with a message and the menu.
        if ((a.action == GameAction::PlayPack && !installedPackRun(a.value, &run, &problem)) ||
            !runCanStart(run, &problem)) {
            showRunCannotStart(problem);
            break;
        }
        // A quiz run's rows name the pupil: asked once, before the first question.
        if (run.rules.writeResults && pupilNameDue()) {
            startAfterName = a;
            openNameEntry(knownPupilNames().empty() ? "" : knownPupilNames().front(),
                          knownPupilNames());
            enterScreen(Screen::Name);
            break;
        }
        if (a.action == GameAction::NewGame && howToDue && !run.rules.writeResults) {
            howToDue = false; // once per start of the program
            startAfterHowTo = a.value;
            enterScreen(Screen::HowTo);
            break;
        }
        w.levelNumber = 1;
        startGame(run, a.action == GameAction::NewGame ? a.value : 0);
        break;
    }
    case GameAction::ContinueAt:
        continueAt(a.value);
        break;
    case GameAction::GameEnded:
        // The screens after a game stand on the menu's picture, made in the first look.
        useLook(0);
        w.menuActive = 1;
        w.pendingScore = w.score;
        if (!pupilName().empty()) prefillHighscoreEntry(pupilName());
        openHighscoreEntry(w.pendingScore);
        enterScreen(Screen::Entry);
        break;
    case GameAction::EntryDone:
        if (!highscoreNotSaved().empty()) {
            showHighscoreNotSaved(); // then here again
            break;
        }
        w.pendingScore = -1;
        if (showQuizResults())
            enterScreen(Screen::Results);
        else
            enterScreen(Screen::Menu);
        break;
    case GameAction::OpenMenu:
        enterScreen(Screen::Menu);
        break;
    case GameAction::Quit:
        shutdownSound();
        requestExit();
        break;
    }
}

void drainActions() {
    // Actions may post actions; each runs once, in order.
    for (int i = 0; i < queued; ++i) {
        const Action a = queue[i];
        run(a);
    }
    queued = 0;
}

} // namespace

void postAction(GameAction action, int value) {
    if (queued >= ACTION_ROOM) {
        std::fprintf(stderr, "tobralux: too many game actions in one pass; one is dropped\n");
        return;
    }
    queue[queued++] = {action, value};
}

void offerHowTo(bool offer) {
    howToDue = offer;
}

Screen currentScreen() {
    return screen;
}

const char* screenName(Screen s) {
    // Indexed by Screen.
    static constexpr const char* NAMES[] = {"title", "backdrop", "menu",    "packlist",
                                            "table", "entry",    "results", "question",
                                            "play",  "howto",    "message", "name"};
    static_assert(sizeof NAMES / sizeof NAMES[0] == static_cast<size_t>(Screen::Name) + 1);
    const auto i = static_cast<size_t>(s);
    return i < sizeof NAMES / sizeof NAMES[0] ? NAMES[i] : "";
}

void enterScreen(Screen s) {
    screen = s;
    tickedSinceEnter = false;
    ++screensEntered;
    rest.timer.on = false;
    screenTimer.on = false;
    switch (s) {
    case Screen::Title:
        titleStep = 0;
        startWait(&screenTimer, openTitleSequence());
        break;
    case Screen::Menu:
        offerContinue();
        break;
    case Screen::Question:
        // The level's question on a cleared screen, standing before play begins.
        clearScreen();
        drawQuestionAgain();
        startWait(&screenTimer, QUESTION_MILLISECONDS);
        break;
    default:
        break;
    }
    showScreenInWorld();
}

void showMessageThen(int ms, GameAction action, int value) {
    enterScreen(Screen::Message);
    startRest(ms, true, {action, value});
}

void holdScreen(int ms) {
    startRest(ms, false, {});
}

void holdScreenThen(int ms, GameAction action, int value) {
    startRest(ms, true, {action, value});
}

namespace {

// A tap on the picture: on the menus it chooses the line under it; on the screens that
// wait for Enter (the title, the table, the results, the how-to page, the question) it
// is Enter. In play and in the name entries the page's own controls do the work; a tap
// while the screen rests is dropped, as keys are.
void applyTap() {
    int x = 0, y = 0;
    if (!takeTap(&x, &y)) return;
    if (rest.timer.on) return;
    // Standing play goes on (never Enter: on "Quiz beenden?" that would end the quiz).
    if ((screen == Screen::Play || screen == Screen::Question) && goOnByTap()) return;
    switch (screen) {
    case Screen::Menu:
        tapMenu(x, y);
        break;
    case Screen::PackList:
        tapPackList(x, y);
        break;
    case Screen::Play:
    case Screen::Entry:
    case Screen::Name:
    case Screen::Backdrop:
    case Screen::Message:
        break;
    default:
        holdKey(scan::ENTER, 13);
        releaseKey(scan::ENTER);
        break;
    }
}

} // namespace

void gameLogic() {
    drainActions();
    applyTap();
    if (rest.timer.on) {
        if (running(rest.timer)) return;
        rest.timer.on = false;
        if (rest.then) {
            postAction(rest.action.action, rest.action.value);
            drainActions();
            return;
        }
    }
    const uint32_t entered = screensEntered;
    STEPS[static_cast<size_t>(screen)].tick();
    if (screensEntered == entered) tickedSinceEnter = true;
    drainActions();
}

void drawFrame() {
    // While the screen rests, the picture stays as it is; a message may move (fireworks).
    if (!rest.timer.on || screen == Screen::Message) STEPS[static_cast<size_t>(screen)].draw();
    swapBuffers(1);
    armAtThisFrame(&rest.timer);
    armAtThisFrame(&screenTimer);
}
