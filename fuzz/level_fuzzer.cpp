// The level file reader on arbitrary text, then the level put into the world.
#include "game/core/world_state.h"
#include "levelfile/level_read.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelData level =
        parseLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz.lev");
    if (!level.usable) return 0;
    resetWorld();
    for (const LevelObject& o : level.objects) {
        const int n = ++world.objectCount;
        world.objects[n] = {o.model, o.x, o.y, o.angle, o.kind, 1, o.letter};
        registerObject(n);
    }
    for (const LevelWall& w : level.walls) world.grid.walls[w.x][w.y] = 1;
    return 0;
}
