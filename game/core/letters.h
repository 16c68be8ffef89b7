// Eating letters, spitting them out again, and their spin.
#pragma once

#include <cstdint>

// Eats letter object n: it leaves the maze and joins the eaten word; a complete
// answer ends the level. With the word already full (11 letters) the letter is not
// eaten and stays where it is.
void eatLetter(int n);
// Takes the last eaten letter out of the word and puts it into the first free
// neighbour cell of the player.
void spitLetter();
// Present letters turn by dt / 10000 degrees (the remainder dropped).
void spinLetters(uint32_t dt);
