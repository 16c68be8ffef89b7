#include "game/core/game_flow.h"

void gameLogic() {
    // The menu and play passes join here as the screens and the play rules are built.
}
