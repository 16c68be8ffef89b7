// The game's state machine: one logic pass per main-loop pass.
#pragma once

void gameLogic();
