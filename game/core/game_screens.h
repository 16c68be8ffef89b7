// The game's screens and the actions that move between them. One screen stands at a
// time; each has an enter, a tick (the logic pass) and a draw step (the draw pass, which
// presents once). Timed screens end at a time on the game's clock: no pass waits, so
// Escape and the close button act at once on every screen.
#pragma once

#include <cstdint>

enum class Screen : uint8_t {
    Title,    // the title pictures with their tune; a key skips them
    Backdrop, // level 1 behind the menu: one play pass, then darkened as the menu's picture
    Menu,
    PackList, // QUIZ: the user's packs
    Table,    // HIGHSCORE
    Entry,    // the three letters after a game
    Results,  // a quiz run's results
    Question, // the level's question before play
    Play,
    HowTo,   // what the game wants, before the first game started from the menu
    Message, // a message over the picture until a time, then an action
    Name,    // "Wie heißt du?" before a quiz run's first question
};

// The screen's name as the state file writes it ("title", "menu", "play", ...).
const char* screenName(Screen s);

// What the logic asks of the flow; the queue is drained at the top of each logic pass
// and after the screen's tick, so an action never waits for a frame.
enum class GameAction : uint8_t {
    NewGame,    // START: the levels the game started with (value: the level, 0 the first)
    PlayPack,   // a pack from the QUIZ list (value: its index)
    ContinueAt, // level value, or the end of the run when value is 0
    GameEnded,  // the run is over: the name entry with the score
    EntryDone,  // the letters are in: a quiz run's results, else the menu
    OpenMenu,   // back to the menu (after the table, the results or a message)
    Quit,
};

void postAction(GameAction action, int value = 0);

// Whether START shows the how-to page before the first game of this program's run (a
// window does; headless runs only when asked). Quiz runs go straight to their question.
void offerHowTo(bool offer);

Screen currentScreen();
// Enters screen s now (its enter step runs; the draw step of this pass draws it).
void enterScreen(Screen s);
// The Message screen over what the surface holds (the caller drew the text): it stands
// ms from the frame that first shows it, then action runs.
void showMessageThen(int ms, GameAction action, int value = 0);
// The screen rests for ms from the next frame shown: no tick reads keys, the picture
// stays (a key that closed a screen is not read again by the next one).
void holdScreen(int ms);
// The same, then action.
void holdScreenThen(int ms, GameAction action, int value = 0);

// The framework's logic and draw callbacks.
void gameLogic();
void drawFrame();
