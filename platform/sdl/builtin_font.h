// A small 5x7 font of the framework's own, for the mode dialog. Lower-case letters
// other than x are drawn as capitals.
#pragma once

#include "platform/surface.h"

constexpr int BUILTIN_GLYPH_WIDTH = 5;
constexpr int BUILTIN_GLYPH_HEIGHT = 7;

// Draws text with its top-left corner at (x, y), each font pixel as a square of
// scale pixels, in the current colour. Returns the x after the text.
int drawBuiltinText(int x, int y, const char* text, int scale);
int builtinTextWidth(const char* text, int scale);
