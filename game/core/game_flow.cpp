#include "game/core/game_flow.h"

#include "game/core/letters.h"
#include "game/core/monsters.h"
#include "game/core/player.h"
#include "game/core/quiz_start.h"
#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/levels/level_loader.h"
#include "game/render/minimap.h"
#include "game/render/play_view.h"
#include "game/render/raycaster.h"
#include "game/screens/font.h"
#include "game/screens/highscores.h"
#include "game/screens/menu.h"
#include "game/screens/quiz_results.h"
#include "platform/bitmap.h"
#include "platform/framework.h"
#include "platform/surface.h"
#include "platform/timer.h"

#include <cstdio>
#include <cstdlib>

namespace {

int singleLevelResult = LEVEL_NOT_SOLVED;
bool learningMode = false;
int levelMisses = 0; // learning mode: the misses of the level being played
constexpr int MISSES_BEFORE_THE_ANSWER = 2;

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

// The message over what the screen shows, standing for five seconds.
void holdMessage(const char* text) {
    showMessage(text);
    swapBuffers(1);
    waitMilliseconds(MESSAGE_MILLISECONDS);
}

// After a quiz run's letters are entered: its results into the file and on the screen.
void showQuizResults() {
    if (!quizRun() || results().empty()) return;
    std::string problem;
    if (!saveResults(lastEnteredName(), &problem))
        std::fprintf(stderr, "tobralux: %s\n", problem.c_str());
    openResultsScreen();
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

void menuPass() {
    WorldState& w = world;
    stopSound(SOUND_MUSIC);
    const MenuResult choice = runMenu(w.pendingScore);
    switch (choice) {
    case MENU_STAY:
        break;
    case MENU_EXIT:
        shutdownSound();
        requestExit();
        break;
    case MENU_START:
    case MENU_PACK:
        if (choice == MENU_PACK)
            playInstalledPack(chosenMenuPack());
        else
            playStartingLevels();
        w.menuActive = 0;
        w.levelNumber = 1;
        startGame();
        break;
    default:
        w.pendingScore = -1;
        showQuizResults();
        break;
    }
}

void playPass() {
    WorldState& w = world;
    // 1. The clock.
    const uint32_t now = elapsedMicroseconds();
    const uint32_t dt = now - static_cast<uint32_t>(w.lastFrameTime);
    w.lastFrameTime = static_cast<int32_t>(now);
    if (w.paused != 0) return; // paused time is not charged to the clock
    w.timeLeft = w.timeLeft - static_cast<float>(dt) * SECONDS_PER_MICRO;
    const int t = static_cast<int>(w.timeLeft);
    // 2. Music cues.
    if (among(t, MUSIC_CUES) && w.musicCueLatch == 0) {
        playSound(SOUND_MUSIC);
        w.musicCueLatch = 1;
    }
    if (among(t, MUSIC_REARM)) w.musicCueLatch = 0;
    // 3. Time-out.
    if (w.timeLeft < 0.0f) gameOver(SOUND_TIMEOUT);
    // 4. Movement.
    movePlayer(dt);
    // 5. Contact in the player's cell.
    const int32_t cx = safeCellOf(w.playerX), cy = safeCellOf(w.playerY);
    const int n = cellInGrid(cx, cy) ? w.grid.objectAt[cx][cy] : 0;
    if (n >= 1 && n <= MAX_OBJECTS && w.objects[n].active != 0) {
        if (w.objects[n].kind == 'o') eatLetter(n);
        if (w.objects[n].kind == 'm' && monsterCatches(n)) gameOver(SOUND_KILLED);
    }
    // 6. The object pass.
    spinLetters(dt);
    moveMonsters(dt);
}

} // namespace

void darkenAndKeepMenuBackground() {
    WorldState& w = world;
    setColour(DARKEN_COLOUR);
    for (int y = 1; y < w.screenHeight; y += 2) drawSpan(y, 0, w.screenWidth);
    menuBackground = snapshotScreenArea(0, 0, w.screenWidth - 1, w.screenHeight - 1);
    w.menuBackground = menuBackground.get();
}

void startGame() {
    world.score = 0;
    clearResults();
    levelMisses = 0;
    startTimer();
    world.lastFrameTime = 0;
    world.levelNumber = 1;
    // Start-up made sure of a playable level; only a list changed since can fail here.
    if (!startLevel(1))
        fatalError((levelListPath() + ": the level list holds no playable level").c_str());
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
    resultsLevelStarts(n, lastQuestionText(), w.answer);
    w.playerX = START_POSITION;
    w.playerY = START_POSITION;
    w.viewAngle = 0;
    resetObjectColumns();
    w.timeLeft = LEVEL_SECONDS;
    w.lastFrameTime = static_cast<int32_t>(elapsedMicroseconds());
    w.musicCueLatch = 0;
    w.paused = 0;
    drawMinimapBase();
    return true;
}

void drawFrame() {
    WorldState& w = world;
    if (w.menuActive == 1) return;
    drawPlayView();
    if (w.paused == PAUSED_FOR_QUESTION) {
        // The question again over the darkened screen, the clock standing still.
        setColour(DARKEN_COLOUR);
        for (int y = 0; y < w.screenHeight; ++y) drawSpan(y, 0, w.screenWidth);
        const FontRecord* before = currentFont();
        drawQuestionAgain();
        if (before != nullptr) useFont(before);
    } else if (w.paused != 0) {
        setColour(DARKEN_COLOUR);
        for (int y = 1; y < w.screenHeight; y += 2) drawSpan(y, w.viewLeft, w.screenWidth);
        setColour(MESSAGE_COLOUR);
        const FontRecord* font = currentFont();
        const int width = font != nullptr ? textWidth(*font, "PAUSE") : 0;
        drawTextAt(w.viewLeft + (w.screenWidth - w.viewLeft - width) / 2, w.screenHeight / 2,
                   "PAUSE");
    }
    if (w.openMenuAfterDraw == 1) {
        w.menuActive = 1;
        w.openMenuAfterDraw = 0;
        darkenAndKeepMenuBackground();
    }
    swapBuffers(1);
}

void gameLogic() {
    if (world.menuActive == 1)
        menuPass();
    else
        playPass();
}

void setLearningMode(bool on) {
    learningMode = on;
}

bool learningModeOn() {
    return learningMode;
}

namespace {

// The run goes on at level n (a retry when it is the same level); at the end of the
// list the menu opens with the score reached.
void continueAt(int n) {
    WorldState& w = world;
    if (n != w.levelNumber) levelMisses = 0;
    if (n == 0 || !startLevel(n)) {
        darkenAndKeepMenuBackground();
        w.menuActive = 1;
        w.pendingScore = w.score;
    }
}

// A learning-mode miss: the level again, or after the second miss the answer.
void learningMiss(int sound) {
    WorldState& w = world;
    stopSound(SOUND_MUSIC);
    playSound(sound);
    drawPlayView();
    ++levelMisses;
    if (levelMisses < MISSES_BEFORE_THE_ANSWER) {
        holdMessage("Noch einmal!");
        continueAt(w.levelNumber);
        return;
    }
    holdMessage(answerLine().text);
    continueAt(nextPlayableLevel(w.levelNumber + 1));
}

} // namespace

void gameOver(int sound) {
    WorldState& w = world;
    resultsTryEnds(false, secondsPlayed());
    if (learningMode && !singleLevel()) {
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
    swapBuffers(1);
    waitMilliseconds(MESSAGE_MILLISECONDS);
    if (sound != SOUND_TIMEOUT) w.menuActive = 1;
    w.pendingScore = w.score;
    if (singleLevel()) {
        singleLevelResult = LEVEL_NOT_SOLVED;
        requestExit(); // a test-play ends after the level's message
    }
}

int singleLevelExitCode() {
    return singleLevelResult;
}

void finishLevel() {
    WorldState& w = world;
    resultsTryEnds(true, secondsPlayed());
    w.score += static_cast<int32_t>(w.timeLeft);
    // The game is won when no playable level follows (missing, broken or empty lines).
    const int next = nextPlayableLevel(w.levelNumber + 1);
    const bool more = next != 0;
    stopSound(SOUND_MUSIC);
    playSound(more ? SOUND_RIGHT : SOUND_WINNING);
    drawPlayView(); // the whole word and the new score under the message
    holdMessage(more ? "Richtig!" : "Spiel gewonnen");
    if (singleLevel()) {
        singleLevelResult = 0;
        requestExit();
        return;
    }
    continueAt(more ? next : 0);
}
