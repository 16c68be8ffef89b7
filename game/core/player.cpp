#include "game/core/player.h"

#include "game/core/world_state.h"
#include "platform/framework.h"

namespace {
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_M = 'm';
constexpr int KEY_S = 's';
} // namespace

void onKeyDown(const InputEvent& event) {
    switch (event.charCode) {
    case KEY_ESCAPE:
        requestExit();
        break;
    case KEY_M:
        world.monstersMove = 1 - world.monstersMove;
        break;
    case KEY_S:
        world.altMonsterModel = 1 - world.altMonsterModel;
        break;
    default:
        break;
    }
}
