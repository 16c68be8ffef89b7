// The desktop icons: a title monster on a transparent ground, as PNG files at the
// hicolor theme's usual sizes.
#pragma once

#include "image_writers.h"

#include <string>

constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

// Writes <folder>/hicolor/<n>x<n>/apps/<name>.png for each size from an 8-bit picture
// whose index `transparent` is see-through. Throws on a write failure.
void writeIcons(const std::string& folder, const std::string& name, const Picture& picture,
                const Palette& palette, int transparent);
