#include "game/core/game_flow.h"

#include "game/core/game_screens.h"
#include "game/core/letters.h"
#include "game/core/monsters.h"
#include "game/core/player.h"
#include "game/core/progress.h"
#include "game/core/pupil_name.h"
#include "game/core/quiz_start.h"
#include "game/core/run.h"
#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/levels/level_loader.h"
#include "game/render/fireworks.h"
#include "game/render/maze_looks.h"
#include "game/render/minimap.h"
#include "game/render/play_view.h"
#include "game/render/raycaster.h"
#include "game/screens/font.h"
#include "game/screens/highscores.h"
#include "game/screens/hud.h"
#include "game/screens/quiz_results.h"
#include "game/screens/screen_style.h"
#include "levelfile/messages.h"
#include "levelfile/text_encoding.h"
#include "platform/bitmap.h"
#include "platform/framework.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "quiz/results_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

int singleLevelResult = LEVEL_NOT_SOLVED;
int levelMisses = 0;    // learning mode: the misses of the level being played
bool hurryCued = false; // the hurry-up cue rang in this level

// Music cues: seconds at which the music starts again, and those that re-arm the latch.
constexpr int MUSIC_CUES[] = {100, 90, 81, 72, 63, 54, 45, 36, 27, 18, 9};
constexpr int MUSIC_REARM[] = {99, 89, 80, 71, 62, 53, 44, 35, 26, 17, 8};

BitmapHandle menuBackground;

template <size_t N> bool among(int t, const int (&list)[N]) {
    for (int v : list)
        if (v == t) return true;
    return false;
}

void showMessage(const char* text) {
    setColour(MESSAGE_COLOUR);
    drawTextAt(world.viewLeft + 50, world.screenHeight / 2, text);
}

// The message over what the screen shows, standing for five seconds; then the action.
void holdMessage(const char* text, GameAction then, int value = 0) {
    showMessage(text);
    showMessageThen(MESSAGE_MILLISECONDS, then, value);
}

// "Richtig!" and "Spiel gewonnen" in the menu's large letters, where the messages stand.
void showLargeMessage(const char* text) {
    const FontRecord* before = currentFont();
    useFont(fontFromFile(MENU_FONT_FILE));
    showMessage(text);
    if (before != nullptr) useFont(before);
}

// The won game's fireworks over the view, behind its message: the view without the
// message is kept, and each frame draws it, the sparks and the message again.
struct Celebration {
    bool on = false;
    bool started = false;
    uint32_t startMicros = 0;
    const char* text = "";
    BitmapHandle view;
};
Celebration celebration;

void celebrate(const char* text) {
    const WorldState& w = world;
    celebration.on = true;
    celebration.started = false;
    celebration.text = text;
    celebration.view = snapshotScreenArea(w.viewLeft, 0, w.screenWidth - 1, w.screenHeight - 1);
}

// Seconds the current try has taken on the level's clock.
float secondsPlayed() {
    return LEVEL_SECONDS - (world.timeLeft > 0.0f ? world.timeLeft : 0.0f);
}

// "Die Antwort ist: BERLIN", the word the player was looking for.
struct AnswerLine {
    char text[TEXT_FIELD_SIZE + 32];
};
AnswerLine answerLine() {
    AnswerLine line;
    std::snprintf(line.text, sizeof line.text, "Die Antwort ist: %.*s",
                  static_cast<int>(sizeof world.answer), world.answer);
    return line;
}

} // namespace

bool showQuizResults() {
    if (!quizRun() || results().empty()) return false;
    std::string problem;
    int error = 0;
    if (saveResults(pupilName().empty() ? lastEnteredName() : pupilName(), &problem, &error)) {
        openResultsScreen();
        return true;
    }
    std::fprintf(stderr, "tobralux: %s\n", problem.c_str());
    // On the screen in German: the system's reason, or what the file is.
    openResultsScreen(error != 0 ? systemReason(MessageLanguage::German, error)
                                 : "die Ergebnisdatei ist keine lesbare Datei");
    return true;
}

void saveQuizResultsLeftEarly() {
    if (!quizRun() || results().empty() || resultsSaved()) return;
    if (currentScreen() == Screen::Play) resultsTryEnds(false, secondsPlayed(), 0, REASON_LEFT);
    std::string problem;
    // A run left early keeps the pupil's name; without one it has no letters yet.
    if (!saveResults(pupilName().empty() ? "---" : pupilName(), &problem))
        std::fprintf(stderr, "tobralux: %s\n", problem.c_str());
}

void playPass() {
    WorldState& w = world;
    // 1. The clock.
    const uint32_t now = elapsedMicroseconds();
    const uint32_t dt = now - static_cast<uint32_t>(w.lastFrameTime);
    w.lastFrameTime = static_cast<int32_t>(now);
    if (w.paused != 0) { // paused time is not charged to the clock; the results count it
        resultsPaused(static_cast<float>(dt) * SECONDS_PER_MICRO);
        return;
    }
    w.timeLeft = w.timeLeft - static_cast<float>(dt) * SECONDS_PER_MICRO;
    const int t = static_cast<int>(w.timeLeft);
    // 2. Music cues.
    if (among(t, MUSIC_CUES) && w.musicCueLatch == 0) {
        playSound(SOUND_MUSIC);
        w.musicCueLatch = 1;
    }
    if (among(t, MUSIC_REARM)) w.musicCueLatch = 0;
    if (w.timeLeft < static_cast<float>(HURRY_SECONDS) && !hurryCued) {
        playSound(SOUND_HURRY);
        hurryCued = true;
    }
    // 3. Time-out.
    const Screen playing = currentScreen();
    if (w.timeLeft < 0.0f) gameOver(SOUND_TIMEOUT);
    if (currentScreen() != playing) return; // the level's end has its own screen now
    // 4. Movement.
    movePlayer(dt);
    // 5. Contact in the player's cell.
    const int32_t cx = safeCellOf(w.playerX), cy = safeCellOf(w.playerY);
    const int n = cellInGrid(cx, cy) ? w.grid.objectAt[cx][cy] : 0;
    if (n >= 1 && n <= MAX_OBJECTS && w.objects[n].active != 0) {
        if (w.objects[n].kind == 'o') eatLetter(n);
        if (w.objects[n].kind == 'm' && monsterCatches(n)) gameOver(SOUND_KILLED);
    }
    if (currentScreen() != playing) return;
    // 6. The object pass.
    spinLetters(dt);
    moveMonsters(dt);
}

void darkenAndKeepMenuBackground() {
    WorldState& w = world;
    setColour(DARKEN_COLOUR);
    for (int y = 1; y < w.screenHeight; y += 2) drawSpan(y, 0, w.screenWidth);
    menuBackground = snapshotScreenArea(0, 0, w.screenWidth - 1, w.screenHeight - 1);
    w.menuBackground = menuBackground.get();
}

bool startGame(const Run& run, int first) {
    useRun(run);
    world.score = 0;
    clearResults();
    levelMisses = 0;
    startTimer();
    world.lastFrameTime = 0;
    world.levelNumber = 1;
    // WEITER on a list that has grown shorter since: from the start.
    if (first > 1 && nextPlayableLevel(first) != 0) return startLevel(first);
    return startLevel(1);
}

bool startLevel(int n) {
    WorldState& w = world;
    for (;;) {
        w.timeLeft = 0;
        w.objectCount = 0;
        w.eatenWord[0] = '\0';
        w.eatenLength = 0;
        clearScreen();
        const int k = nextPlayableLevel(n);
        if (k == 0) return false;
        w.levelNumber = k; // the question screen already belongs to level k
        if (loadLevel(k)) {
            n = k;
            break;
        }
        n = k + 1; // the file changed since it was read: try the next one
    }
    w.levelNumber = n;
    w.paused = 0;
    noteLevelReached(currentRun(), n);
    useLook(lookOfLevel(n));
    if (w.openMenuAfterDraw == 1) {
        // Behind the menu: no question; the first play pass is the menu's picture.
        beginPlay(elapsedMicroseconds());
        enterScreen(Screen::Backdrop);
    } else {
        enterScreen(Screen::Question);
    }
    return true;
}

void beginPlay(uint32_t startedAt) {
    WorldState& w = world;
    clearScreen();
    // A row is a question that was shown: the level behind the menu (a quiz opened and
    // closed from its title or menu) is none.
    if (currentScreen() == Screen::Question)
        resultsLevelStarts(w.levelNumber, lastQuestionText(), w.answer);
    w.playerX = START_POSITION;
    w.playerY = START_POSITION;
    w.viewAngle = 0;
    resetObjectColumns();
    w.timeLeft = LEVEL_SECONDS;
    w.lastFrameTime = static_cast<int32_t>(startedAt);
    w.musicCueLatch = 0;
    hurryCued = false;
    forgetQuarterTurn();
    drawMinimapBase();
    if (currentScreen() == Screen::Question) enterScreen(Screen::Play);
}

namespace {

// A line centred over the view (right of the map and HUD) in the current font.
void drawCentredInView(int y, const char* text) {
    const WorldState& w = world;
    const FontRecord* font = currentFont();
    const int width = font != nullptr ? textWidth(*font, text) : 0;
    drawTextAt(w.viewLeft + (w.screenWidth - w.viewLeft - width) / 2, y, text);
}

} // namespace

void drawLeavePrompt() {
    const WorldState& w = world;
    setColour(DARKEN_COLOUR);
    for (int y = 0; y < w.screenHeight; ++y) drawSpan(y, w.viewLeft, w.screenWidth);
    const FontRecord* before = currentFont();
    useFont(fontFromFile(HUD_FONT_FILE));
    setColour(MESSAGE_COLOUR);
    drawCentredInView(w.screenHeight / 2 - 20, "Quiz beenden?");
    // The fonts' codes are Windows-1252: \x96 is the dash.
    drawCentredInView(w.screenHeight / 2 + 20, "Enter: ja \x96 Esc: weiter");
    if (before != nullptr) useFont(before);
}

void drawPlayFrame() {
    WorldState& w = world;
    drawPlayView();
    if (w.paused == PAUSED_FOR_QUESTION) {
        // The question again over the darkened screen, the clock standing still.
        setColour(DARKEN_COLOUR);
        for (int y = 0; y < w.screenHeight; ++y) drawSpan(y, 0, w.screenWidth);
        const FontRecord* before = currentFont();
        drawQuestionAgain();
        useFont(fontFromFile(HUD_FONT_FILE));
        setColour(MESSAGE_COLOUR);
        drawTextAt(QUESTION_LEFT, w.screenHeight - 40,
                   "F1 oder Enter: zur\xFC"
                   "ck zum Spiel");
        if (before != nullptr) useFont(before);
    } else if (w.paused == PAUSED_TO_LEAVE) {
        drawLeavePrompt();
    } else if (w.paused != 0) {
        setColour(DARKEN_COLOUR);
        for (int y = 1; y < w.screenHeight; y += 2) drawSpan(y, w.viewLeft, w.screenWidth);
        setColour(MESSAGE_COLOUR);
        const FontRecord* font = currentFont();
        const int width = font != nullptr ? textWidth(*font, "PAUSE") : 0;
        drawTextAt(w.viewLeft + (w.screenWidth - w.viewLeft - width) / 2, w.screenHeight / 2,
                   "PAUSE");
    }
}

void continueAt(int n) {
    WorldState& w = world;
    if (n != w.levelNumber) levelMisses = 0;
    if (n == 0 || !startLevel(n)) {
        // The end of the run: the name entry over the last picture, darkened.
        darkenAndKeepMenuBackground();
        postAction(GameAction::GameEnded);
    }
}

namespace {

// A learning-mode miss: the level again, or after the second miss the answer.
void learningMiss(int sound) {
    WorldState& w = world;
    stopSound(SOUND_MUSIC);
    playSound(sound);
    drawPlayView();
    ++levelMisses;
    if (levelMisses < currentRun().rules.missesBeforeTheAnswer) {
        holdMessage("Noch einmal!", GameAction::ContinueAt, w.levelNumber);
        return;
    }
    holdMessage(answerLine().text, GameAction::ContinueAt, nextPlayableLevel(w.levelNumber + 1));
}

} // namespace

void gameOver(int sound) {
    WorldState& w = world;
    resultsTryEnds(false, secondsPlayed(), 0, sound == SOUND_KILLED ? REASON_MONSTER : REASON_TIME);
    if (currentRun().rules.missesBeforeTheAnswer > 0 && !singleLevel()) {
        learningMiss(sound);
        return;
    }
    stopSound(SOUND_MUSIC);
    playSound(sound);
    if (sound == SOUND_TIMEOUT) {
        w.timeLeft = 0;
        w.menuActive = 1;
    }
    drawPlayView(); // the message stands over what the player reached
    darkenAndKeepMenuBackground();
    showMessage("G A M E   O V E R  !!!");
    if (sound == SOUND_TIMEOUT) { // the word the player was looking for
        setColour(MESSAGE_COLOUR);
        drawTextAt(w.viewLeft + 50, w.screenHeight / 2 + ANSWER_LINE_GAP, answerLine().text);
    }
    if (singleLevel()) {
        singleLevelResult = LEVEL_NOT_SOLVED;
        w.pendingScore = w.score;
        showMessageThen(MESSAGE_MILLISECONDS, GameAction::Quit); // a test-play ends here
        return;
    }
    showMessageThen(MESSAGE_MILLISECONDS, GameAction::GameEnded);
}

void drawCelebration() {
    const WorldState& w = world;
    if (!celebration.on) return;
    const uint32_t now = elapsedMicroseconds();
    if (!celebration.started) {
        celebration.started = true;
        celebration.startMicros = now;
    }
    const uint32_t ms = (now - celebration.startMicros) / 1000;
    putBitmap(w.viewLeft, 0, celebration.view.get());
    drawFireworks(w.viewLeft, 0, w.screenWidth, w.screenHeight, ms);
    showLargeMessage(celebration.text);
    // Over: the still picture stays for the rest of the message.
    if (ms >= FIREWORKS_MILLISECONDS) celebration = Celebration{};
}

void showHighscoreNotSaved() {
    const WorldState& w = world;
    putBitmap(0, 0, w.menuBackground);
    useFont(fontFromFile(HUD_FONT_FILE));
    setColour(MESSAGE_COLOUR);
    constexpr int LEFT = 40, WIDTH = 560;
    std::u32string text;
    std::string reason;
    char32_t missing = 0;
    if (!decodeUtf8(highscoreNotSaved(), &text) || !toWindows1252(text, &reason, &missing))
        reason = "?";
    drawTextFitted(LEFT, w.screenHeight / 2 - ANSWER_LINE_GAP,
                   "Der Eintrag in die Highscore-Tabelle fehlt:", WIDTH);
    drawTextFitted(LEFT, w.screenHeight / 2, reason + ".", WIDTH);
    clearHighscoreNotSaved();
    showMessageThen(MESSAGE_MILLISECONDS, GameAction::EntryDone);
}

void showRunCannotStart(const std::string& problem) {
    const WorldState& w = world;
    std::fprintf(stderr, "tobralux: %s; back to the menu\n", problem.c_str());
    putBitmap(0, 0, w.menuBackground);
    useFont(fontFromFile(HUD_FONT_FILE));
    setColour(MESSAGE_COLOUR);
    constexpr int LEFT = 40, WIDTH = 560;
    drawTextFitted(LEFT, w.screenHeight / 2 - ANSWER_LINE_GAP,
                   "Dieses Quiz kann nicht gespielt werden:", WIDTH);
    drawTextFitted(LEFT, w.screenHeight / 2, "keines seiner Level ist spielbar.", WIDTH);
    showMessageThen(MESSAGE_MILLISECONDS, GameAction::OpenMenu);
}

int singleLevelExitCode() {
    return singleLevelResult;
}

void finishLevel() {
    WorldState& w = world;
    resultsTryEnds(true, secondsPlayed(), static_cast<int>(w.timeLeft));
    w.score += static_cast<int32_t>(w.timeLeft);
    // The game is won when no playable level follows (missing, broken or empty lines).
    const int next = nextPlayableLevel(w.levelNumber + 1);
    const bool more = next != 0;
    stopSound(SOUND_MUSIC);
    playSound(more ? SOUND_RIGHT : SOUND_WINNING);
    drawPlayView(); // the whole word and the new score under the message
    const char* text = more ? "Richtig!" : "Spiel gewonnen";
    if (!more) celebrate(text);
    showLargeMessage(text);
    if (singleLevel()) {
        singleLevelResult = 0;
        showMessageThen(MESSAGE_MILLISECONDS, GameAction::Quit);
        return;
    }
    showMessageThen(MESSAGE_MILLISECONDS, GameAction::ContinueAt, more ? next : 0);
}
