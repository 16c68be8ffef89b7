#include "game/core/game_flow.h"

#include "game/core/letters.h"
#include "game/core/monsters.h"
#include "game/core/player.h"
#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/levels/level_loader.h"
#include "game/render/minimap.h"
#include "game/render/raycaster.h"
#include "game/screens/font.h"
#include "game/screens/menu.h"
#include "platform/bitmap.h"
#include "platform/framework.h"
#include "platform/surface.h"
#include "platform/timer.h"

#include <cstdio>
#include <cstdlib>

namespace {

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

void menuPass() {
    WorldState& w = world;
    stopSound(SOUND_MUSIC);
    switch (runMenu(w.pendingScore)) {
    case MENU_STAY: break;
    case MENU_EXIT:
        shutdownSound();
        requestExit();
        break;
    case MENU_START:
        w.menuActive = 0;
        w.levelNumber = 1;
        startGame();
        break;
    default: w.pendingScore = -1; break;
    }
}

void playPass() {
    WorldState& w = world;
    // 1. The clock.
    const uint32_t now = elapsedMicroseconds();
    const uint32_t dt = now - static_cast<uint32_t>(w.lastFrameTime);
    w.lastFrameTime = static_cast<int32_t>(now);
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
    startTimer();
    world.lastFrameTime = 0;
    world.levelNumber = 1;
    startLevel(1);
}

void startLevel(int n) {
    WorldState& w = world;
    for (;;) {
        w.timeLeft = 0;
        w.objectCount = 0;
        w.eatenWord[0] = '\0';
        w.eatenLength = 0;
        clearScreen();
        if (n >= 1 && n <= w.levelCount && loadLevel(n)) break;
        // This level cannot be played: go on with the next one, if any.
        if (n >= w.levelCount) {
            std::fprintf(stderr, "tobralux: %s holds no playable level from level %d on\n", "tobralux.ini",
                         w.levelNumber);
            std::exit(1);
        }
        ++n;
    }
    w.levelNumber = n;
    w.playerX = 2.0f;
    w.playerY = 2.0f;
    w.viewAngle = 0;
    resetObjectColumns();
    w.timeLeft = LEVEL_SECONDS;
    w.lastFrameTime = static_cast<int32_t>(elapsedMicroseconds());
    w.musicCueLatch = 0;
    drawMinimapBase();
}

void gameLogic() {
    if (world.menuActive == 1) menuPass();
    else playPass();
}

void gameOver(int sound) {
    WorldState& w = world;
    stopSound(SOUND_MUSIC);
    playSound(sound);
    if (sound == SOUND_TIMEOUT) {
        w.timeLeft = 0;
        w.menuActive = 1;
    }
    darkenAndKeepMenuBackground();
    showMessage("G A M E   O V E R  !!!");
    swapBuffers(1);
    waitMilliseconds(MESSAGE_MILLISECONDS);
    if (sound != SOUND_TIMEOUT) w.menuActive = 1;
    w.pendingScore = w.score;
}

void finishLevel() {
    WorldState& w = world;
    w.score += static_cast<int32_t>(w.timeLeft);
    setColour(MESSAGE_COLOUR);
    const bool more = w.levelNumber < w.levelCount;
    stopSound(SOUND_MUSIC);
    playSound(more ? SOUND_RIGHT : SOUND_WINNING);
    showMessage(more ? "Richtig!" : "Spiel gewonnen");
    swapBuffers(1);
    waitMilliseconds(MESSAGE_MILLISECONDS);
    if (more) {
        ++w.levelNumber;
        startLevel(w.levelNumber);
    } else {
        darkenAndKeepMenuBackground();
        w.menuActive = 1;
        w.pendingScore = w.score;
    }
}
