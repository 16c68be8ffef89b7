// The draw callback.
#pragma once

// Draws the play screen and shows it; draws nothing while the menu runs.
void drawFrame();
