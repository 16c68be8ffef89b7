// The level file reader on arbitrary text, then the level put into the world; and the
// writer: what it writes of a level reads back as the same level.
#include "game/core/world_state.h"
#include "levelfile/level_read.h"
#include "levelfile/level_write.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What the file keeps of a level: the objects by cell (the writer sorts them and
// writes no turn angle), the walls, the answer and the size.
auto keptOf(const LevelData& level) {
    std::vector<std::tuple<int, int, char, int, char>> objects;
    for (const LevelObject& o : level.objects)
        objects.emplace_back(levelCellOf(o.x), levelCellOf(o.y), o.kind, o.model, o.letter);
    std::vector<std::pair<int, int>> walls;
    for (const LevelWall& w : level.walls) walls.emplace_back(w.x, w.y);
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::sort(walls.begin(), walls.end());
    return std::tuple{objects, walls, level.answer, level.size, level.complete, level.usable};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelData level =
        parseLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz.lev");
    if (level.complete) {
        const LevelData again = parseLevel(levelFileText(level), "again.lev");
        if (keptOf(again) != keptOf(level)) __builtin_trap();
    }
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
