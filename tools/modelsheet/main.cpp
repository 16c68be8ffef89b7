// modelsheet: draws every model from three angles with the game's own model
// renderer into one PNG and prints each model's counts as a Markdown table.
//   modelsheet <data dir> <out.png>
#include "game/core/world_state.h"
#include "game/render/model.h"
#include "game/render/model_renderer.h"
#include "game/render/view_geometry.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int TILE = 120;
constexpr int FLOOR_LINE_COLOUR = 8;
constexpr int ANGLES[] = {0, 35, 90};

int depthOf(const Model& m, int n, int level) {
    if (n <= 0 || n > m.nodeCount || level > MODEL_ROWS) return 0;
    return 1 + std::max(depthOf(m, m.nodes[n].frontTree, level + 1),
                        depthOf(m, m.nodes[n].backTree, level + 1));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: modelsheet <data dir> <out.png>\n");
        return 2;
    }
    const std::string out = std::filesystem::absolute(argv[2]).string();
    std::filesystem::current_path(argv[1]);
    BitmapHandle palette = loadPcxBitmap("Grafik/palette2.pcx", 1);
    if (palette == nullptr) return 1;
    loadAllModels();
    initTrigTables();
    int slots[28];
    int count = 0;
    slots[count++] = MONSTER_SLOT;
    slots[count++] = SHADED_SLOT;
    for (int s = 1; s <= 26; ++s) slots[count++] = s;
    // One tile per model and angle; each tile is a small view of its own.
    const int columns = 6 * 3, rows = (count + 5) / 6;
    displaySurface.resize(columns * TILE, rows * TILE);
    setColour(8);
    fillRectangle(0, 0, columns * TILE, rows * TILE);
    std::printf(
        "| slot | file | vertices | polygons | nodes | tree depth |\n|---|---|---|---|---|---|\n");
    for (int i = 0; i < count; ++i) {
        const int slot = slots[i];
        const Model& m = models[slot];
        std::printf("| %d | %s | %d | %d | %d | %d |\n", slot, modelFileName(slot).c_str(),
                    m.vertexCount, m.polygonCount, m.nodeCount, depthOf(m, 1, 0));
        for (int a = 0; a < 3; ++a) {
            const int left = ((i % 6) * 3 + a) * TILE, top = (i / 6) * TILE;
            // A view TILE pixels square whose centre is the tile's centre.
            world.screenHeight = TILE;
            world.halfHeight = TILE / 2;
            world.viewLeft = left;
            world.screenWidth = left + TILE;
            world.playerX = 10.5f;
            world.playerY = 10.5f;
            setColour(0);
            fillRectangle(left + 2, top + 2, left + TILE - 2, top + TILE - 2);
            // Draw into a tile-sized band of rows: shift by rendering to rows 0..TILE
            // of a scratch surface, then copy.
            Surface saved = displaySurface;
            displaySurface.resize(columns * TILE, TILE);
            setColour(0);
            fillRectangle(0, 0, columns * TILE, TILE);
            const bool monster = slot == MONSTER_SLOT || slot == SHADED_SLOT;
            const float distance = monster ? 0.95f : 0.75f;
            // Raised so that the model fills the tile; the floor line lies where the walls
            // would meet the floor at the model's distance.
            const float raise = monster ? 0.18f : 0.335f;
            modelPose = {slot,  10.5f,     10.5f, EYE_HEIGHT, 10.5f,          10.5f + distance,
                         raise, ANGLES[a], 360,   left + 1,   left + TILE - 2};
            const float floorZ = EYE_HEIGHT - 200.0f / 240.0f; // wallScale / halfHeight at 4:3
            const int floorRow = static_cast<int>(
                TILE / 2 - (TILE / 2 / distance) * (floorZ + raise - EYE_HEIGHT) + 0.5f);
            setColour(FLOOR_LINE_COLOUR);
            drawSpan(floorRow, left + 6, left + TILE - 6);
            // Letters read from the eye at angle 0; the monster looks where it walks (+y).
            modelPose.objectAngle = ((monster ? 180 : 0) + ANGLES[a]) % 360;
            drawModel();
            BitmapHandle band = snapshotScreenArea(left, 0, left + TILE, TILE);
            displaySurface = saved;
            putBitmap(left, top, band.get());
        }
    }
    std::string problem;
    if (writeIndexedPng(out.c_str(), displaySurface.pixels.data(), displaySurface.width,
                        displaySurface.height, palette->palette, &problem))
        return 0;
    std::fprintf(stderr, "modelsheet: %s: %s\n", out.c_str(), problem.c_str());
    return 1;
}
