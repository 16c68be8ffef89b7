/*
 * Loads the sets of palette, wall and sky pictures and switches the maze between them by level.
 * The looks table owns the bitmaps, while the world receives plain pointers into it, so the table
 * must outlive their use. loadLooks has to run before useLook; it insists on a usable wall for
 * look 0, because every other look falls back to that one.
 */
#include "game/render/maze_looks.h"

#include "game/core/world_state.h"
#include "game/render/raycaster.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

#include <cstdio>

namespace {

struct LookFiles {
    const char *palette, *wall, *sky;
};
constexpr LookFiles LOOK_FILES[LOOK_COUNT] = {
    {"Grafik/palette2.pcx", "Grafik/texwand1.bmp", "Grafik/wolken.bmp"},
    {"Grafik/palwand2.pcx", "Grafik/texwand2.bmp", "Grafik/wolken2.bmp"},
    {"Grafik/palwand3.pcx", "Grafik/texwand3.bmp", "Grafik/wolken3.bmp"},
    {"Grafik/palwand4.pcx", "Grafik/texwand4.bmp", "Grafik/wolken4.bmp"},
};

struct Look {
    BitmapHandle palette, wall, sky;
};
Look looks[LOOK_COUNT];
int current = 0;

// The wall pass reads a texture as 128 columns of at least 128 rows.
bool usableWall(const BitmapHandle& wall) {
    return wall != nullptr && wall->width == TEXTURE_SIZE && wall->height >= TEXTURE_SIZE;
}

} // namespace

int lookOfLevel(int level) {
    // Subtracting 1 keeps the last level of each block in its own look; after the last look the
    // sequence starts over.
    return level < 1 ? 0 : ((level - 1) / LEVELS_PER_LOOK) % LOOK_COUNT;
}

bool loadLooks(std::string* problem) {
    for (int k = 0; k < LOOK_COUNT; ++k) {
        const LookFiles& f = LOOK_FILES[k];
        Look& l = looks[k];
        l.palette = loadPcxBitmap(f.palette, 1);
        l.wall = loadBitmap(f.wall, 0);
        l.sky = loadBitmap(f.sky, 0);
        if (k == 0 && !usableWall(l.wall)) {
            *problem = std::string(f.wall) +
                       ": the wall texture must be an 8-bit picture 128 pixels wide and at "
                       "least 128 high";
            return false;
        }
        // The later looks are all or nothing: one missing part drops all three, so a null wall
        // alone tells useLook that the set is unusable.
        if (k > 0 && (l.palette == nullptr || !usableWall(l.wall) || l.sky == nullptr)) {
            std::fprintf(stderr,
                         "tobralux: %s, %s or %s cannot be used; levels %d-%d look like levels "
                         "1-%d\n",
                         f.palette, f.wall, f.sky, k * LEVELS_PER_LOOK + 1,
                         (k + 1) * LEVELS_PER_LOOK, LEVELS_PER_LOOK);
            l.palette = nullptr;
            l.wall = nullptr;
            l.sky = nullptr;
        }
    }
    // Matches no look, so the call below does not return early and really sets the pictures.
    current = -1;
    useLook(0);
    return true;
}

void useLook(int look) {
    if (look < 0 || look >= LOOK_COUNT || looks[look].wall == nullptr) look = 0;
    if (look == current) return;
    current = look;
    const Look& l = looks[look];
    world.wallTexture = l.wall.get();
    world.skyBitmap = l.sky.get();
    // Look 0 may lack its palette; the colours then stay as they are.
    if (l.palette != nullptr) {
        setPalette(l.palette->palette, 256, 0);
        realizePalette(256, 0, 1);
    }
}

int currentLook() {
    return current;
}
