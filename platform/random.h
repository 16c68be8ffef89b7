// The library's random generator. It is never seeded, so every run draws the same
// sequence.
#pragma once

// A number 0..n-1; 0 when n is 1 or less.
int randomBelow(int n);
// Puts the generator back to its state at program start (tests, a new headless run).
void resetRandom();
