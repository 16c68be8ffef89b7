/*
 * Moves letter objects between the maze and the eaten word, both held in the shared world. Eating
 * deactivates the object and appends its letter; spitting pops the last letter and looks for an
 * inactive object bearing it to put back. The eaten length and the closing NUL change together,
 * since the comparison with the answer reads the word as a C string.
 */
#include "game/core/letters.h"

#include "game/core/game_flow.h"
#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/screens/quiz_results.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t MICROS_PER_SPIN_DEGREE = 10000;

bool cellFree(int32_t i, int32_t j) {
    return cellInGrid(i, j) && world.grid.walls[i][j] == 0 && world.grid.objectAt[i][j] == 0;
}

} // namespace

void eatLetter(int n) {
    WorldState& w = world;
    if (n < 1 || n > w.objectCount || w.eatenLength >= MAX_EATEN_LETTERS) return;
    WorldObject& o = w.objects[n];
    o.active = 0;
    unregisterObject(n);
    // Wrong: the word eaten so far with this letter is no beginning of the answer.
    const bool wrong = std::strncmp(w.eatenWord, w.answer, w.eatenLength) != 0 ||
                       w.answer[w.eatenLength] != o.letter;
    // With answer HAUS and HA eaten, S is wrong because answer[2] is U. The wrong letter still
    // joins the word, so later ones count as wrong too until it is spat out.
    if (wrong) resultsWrongLetter(o.letter);
    w.eatenWord[w.eatenLength++] = o.letter;
    w.eatenWord[w.eatenLength] = '\0';
    if (std::strcmp(w.eatenWord, w.answer) == 0)
        finishLevel();
    else
        playSound(SOUND_SWALLOW);
    if (wrong) playSound(SOUND_WRONG);
}

void spitLetter() {
    WorldState& w = world;
    if (w.eatenLength <= 0) return;
    const char letter = w.eatenWord[--w.eatenLength];
    w.eatenWord[w.eatenLength] = '\0';
    int k = 0;
    // Among several inactive objects with this letter the highest index wins.
    for (int i = 1; i <= w.objectCount && i <= MAX_OBJECTS; ++i)
        if (w.objects[i].letter == letter && w.objects[i].active == 0) k = i;
    if (k == 0) return; // the letter came from no object of this level
    WorldObject& o = w.objects[k];
    const float x = w.playerX, y = w.playerY;
    const float fx = std::floor(x), fy = std::floor(y);
    struct Try {
        float testX, testY, newX, newY;
    };
    // From x = 4.2 the first try tests cell 5 and would put the letter at 5.5, the middle of that
    // cell.
    const Try tries[] = {
        {x + 1.0f, y, fx + 1.5f, fy + 0.5f},
        {x - 1.0f, y, fx - 0.5f, fy + 0.5f},
        {x, y + 1.0f, fx + 0.5f, fy + 1.5f},
        {x, y - 1.0f, fx + 0.5f, fy - 0.5f},
    };
    for (const Try& t : tries) {
        const int32_t i = safeCellOf(t.testX), j = safeCellOf(t.testY);
        if (!cellFree(i, j)) continue;
        o.active = 1;
        o.x = t.newX;
        o.y = t.newY;
        w.grid.objectAt[i][j] = k;
        playSound(SOUND_RETCH);
        return;
    }
    // No free neighbour: the letter stays in the word.
    w.eatenWord[w.eatenLength++] = letter;
    w.eatenWord[w.eatenLength] = '\0';
}

void spinLetters(uint32_t dt) {
    WorldState& w = world;
    const int32_t turn = static_cast<int32_t>(dt / MICROS_PER_SPIN_DEGREE % 360);
    for (int i = 1; i <= w.objectCount && i <= MAX_OBJECTS; ++i) {
        WorldObject& o = w.objects[i];
        if (o.kind != 'o' || o.active == 0) continue;
        o.angle += turn;
        // turn is at most 359, so one subtraction is enough: 350 + 20 becomes 10, while 360 itself
        // stays.
        if (o.angle > 360) o.angle -= 360;
    }
}
