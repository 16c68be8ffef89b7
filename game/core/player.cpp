#include "game/core/player.h"

#include "game/core/game_flow.h"
#include "game/core/game_screens.h"
#include "game/core/letters.h"
#include "game/core/run.h"
#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/levels/level_loader.h"
#include "game/render/view_geometry.h"
#include "game/screens/highscores.h"
#include "game/screens/name_entry.h"
#include "game/screens/quiz_results.h"
#include "platform/framework.h"
#include "platform/surface.h"

namespace {
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_ENTER = 13;
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_M = 'm';
constexpr int KEY_S = 's';
constexpr int KEY_P = 'p';
constexpr int KEY_F = 'f';
constexpr int VOLUME_STEP = 10; // percent points per + or -

bool pauseOnFocusLoss = true;
// Quarter turns: the setting, the turn key held (1 left, -1 right, 0 none) since when and
// from which heading, and the heading a tap turns to (-1 none).
int quarterSetting = -1;
int turnHeld = 0;
uint32_t turnHeldMicros = 0;
int32_t turnFrom = 0;
int32_t quarterTarget = -1;
int quarterDirection = 0;

// Play and its question: pause and F1 set there hold when play begins.
bool inPlay() {
    const Screen s = currentScreen();
    return s == Screen::Play || s == Screen::Question;
}

void setPaused(bool paused) {
    world.paused = paused ? 1 : 0;
    if (paused) stopSound(SOUND_MUSIC); // the next cue starts it again
}

// Brings a heading back into 0..359, however far a very long pass turned it.
int32_t wrapHeading(int64_t angle) {
    const int64_t r = angle % 360;
    return static_cast<int32_t>(r < 0 ? r + 360 : r);
}

// Whole degrees of a turn: trunc(v + 0.5), kept within the int range.
int64_t roundedDegrees(float v) {
    const float r = v + 0.5f;
    if (!(r < 1e12f)) return 0;
    return static_cast<int64_t>(r);
}
} // namespace

void onKeyDown(const InputEvent& event) {
    // The pupil's name takes what a name may hold (f and p are letters there).
    if (typeIntoNameEntry(event.charCode)) return;
    // F1 or f shows the question again (and goes back to play), the clock standing still.
    const bool questionKey =
        event.charCode == KEY_F || (event.charCode == 0 && event.scanCode == scan::F1);
    if (questionKey && world.enteringHighscore == 0) {
        if (world.paused == PAUSED_FOR_QUESTION)
            world.paused = 0;
        else if (world.paused == 0 && inPlay()) {
            world.paused = PAUSED_FOR_QUESTION;
            stopSound(SOUND_MUSIC);
        }
        return;
    }
    // The volume, anywhere and also while paused (a parent turning it down).
    if (event.charCode == '+' || event.charCode == '=' || event.scanCode == scan::KEYPAD_PLUS) {
        changeSoundLevel(VOLUME_STEP);
        return;
    }
    if ((event.charCode == '-' && world.enteringHighscore == 0) ||
        event.scanCode == scan::KEYPAD_MINUS) {
        changeSoundLevel(-VOLUME_STEP);
        return;
    }
    if (event.charCode == '0' && world.enteringHighscore == 0) {
        toggleSoundMute();
        return;
    }
    if (world.paused != 0 && event.charCode != KEY_ESCAPE && event.charCode != KEY_P &&
        event.charCode != KEY_ENTER)
        return;
    // The name entry takes letters and Backspace (m and s name no monsters there).
    if (typeIntoHighscoreEntry(event.charCode)) return;
    switch (event.charCode) {
    case KEY_ESCAPE:
        // A quiz asks first, the clock standing: a child reaching for Esc to close
        // something would lose the run. Esc again goes on.
        if (quizRun() && inPlay()) {
            if (world.paused == PAUSED_TO_LEAVE) {
                world.paused = 0;
                if (currentScreen() == Screen::Question) {
                    clearScreen();
                    drawQuestionAgain();
                }
            } else {
                world.paused = PAUSED_TO_LEAVE;
                stopSound(SOUND_MUSIC);
                if (currentScreen() == Screen::Question) drawLeavePrompt();
            }
            break;
        }
        shutdownSound();
        requestExit();
        break;
    case KEY_ENTER:
        if (world.paused == PAUSED_TO_LEAVE) {
            shutdownSound();
            requestExit();
        } else if (world.paused == PAUSED_FOR_QUESTION) {
            world.paused = 0;
        }
        break;
    case KEY_P:
        setPaused(world.paused == 0 && inPlay());
        break;
    case KEY_BACKSPACE:
        spitLetter();
        break;
    case KEY_M:
        if (currentRun().rules.monsterKeys) world.monstersMove = 1 - world.monstersMove;
        break;
    case KEY_S:
        if (currentRun().rules.monsterKeys) world.altMonsterModel = 1 - world.altMonsterModel;
        break;
    default:
        break;
    }
}

bool goOnByTap() {
    if (world.paused == 0) return false;
    if (world.paused == PAUSED_TO_LEAVE && currentScreen() == Screen::Question) {
        clearScreen();
        drawQuestionAgain();
    }
    world.paused = 0;
    return true;
}

void onActivate(int active) {
    if (active == 0 && pauseOnFocusLoss && inPlay()) setPaused(true);
}

void setQuarterTurns(int setting) {
    quarterSetting = setting;
}

void forgetQuarterTurn() {
    turnHeld = 0;
    quarterTarget = -1;
}

void setPauseOnFocusLoss(bool pause) {
    pauseOnFocusLoss = pause;
}

namespace {

// The heading after this pass's share of a quarter turn: a tap just ended starts one (90
// degrees from where its key went down), a turn under way goes on by turnStep until it
// stands exactly on its heading; a turn key held again cancels it.
int64_t quarterTurn(int64_t angle, bool alt, uint32_t dt, int64_t turnStep) {
    const bool on = quarterSetting == 1 || (quarterSetting == -1 && touchControlsShown());
    const int held = alt ? 0 : keyIsDown(scan::LEFT) ? 1 : keyIsDown(scan::RIGHT) ? -1 : 0;
    if (!on) {
        forgetQuarterTurn();
        return angle;
    }
    if (held != 0 && held != turnHeld) {
        turnHeld = held;
        turnHeldMicros = 0;
        turnFrom = world.viewAngle;
        quarterTarget = -1;
    }
    if (held != 0) {
        turnHeldMicros += dt;
        return angle;
    }
    if (turnHeld != 0) {
        if (turnHeldMicros <= QUARTER_TAP_MS * 1000u) {
            quarterTarget = wrapHeading(turnFrom + 90 * turnHeld);
            quarterDirection = turnHeld;
        }
        turnHeld = 0;
    }
    if (quarterTarget < 0) return angle;
    const int64_t left = wrapHeading((quarterTarget - angle) * quarterDirection);
    if (left <= turnStep || left > 180) {
        angle = quarterTarget;
        quarterTarget = -1;
        return angle;
    }
    return wrapHeading(angle + turnStep * quarterDirection);
}

} // namespace

void movePlayer(uint32_t dt) {
    WorldState& w = world;
    const int a = headingToTableAngle(w.viewAngle);
    const float step = static_cast<float>(dt) * WALK_SPEED;
    float dx = step * cosDeg(a), dy = step * sinDeg(a);
    const bool shift = keyIsDown(scan::LEFT_SHIFT) != 0;
    const bool alt = keyIsDown(scan::ALT) != 0;
    if (shift) {
        dx *= SHIFT_FACTOR;
        dy *= SHIFT_FACTOR;
    }
    float nx = w.playerX, ny = w.playerY;
    if (keyIsDown(scan::UP)) {
        nx += dx;
        ny += dy;
    }
    if (keyIsDown(scan::DOWN)) {
        nx -= dx;
        ny -= dy;
    }
    int64_t angle = w.viewAngle;
    if (keyIsDown(scan::RIGHT)) {
        if (alt) {
            nx += dy;
            ny -= dx;
        } else {
            angle -= roundedDegrees(step * TURN_FACTOR);
            if (shift) angle -= roundedDegrees(step);
            angle = wrapHeading(angle);
        }
    }
    if (keyIsDown(scan::LEFT)) {
        if (alt) {
            nx -= dy;
            ny += dx;
        } else {
            angle += roundedDegrees(step * TURN_FACTOR);
            if (shift) angle += roundedDegrees(step);
            angle = wrapHeading(angle);
        }
    }
    w.viewAngle =
        static_cast<int32_t>(quarterTurn(angle, alt, dt, roundedDegrees(step * TURN_FACTOR)));
    // Each axis on its own, so that a blocked diagonal move slides along the wall.
    const float testX = nx - w.playerX > 0 ? nx + WALL_MARGIN : nx - WALL_MARGIN;
    if (wallAt(safeCellOf(testX), safeCellOf(w.playerY)) == 0) w.playerX = nx;
    const float testY = ny - w.playerY > 0 ? ny + WALL_MARGIN : ny - WALL_MARGIN;
    if (wallAt(safeCellOf(w.playerX), safeCellOf(testY)) == 0) w.playerY = ny;
}
