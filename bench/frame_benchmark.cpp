// The cost of a frame: the play screen's view, sky, walls, objects, map and HUD plus the
// palette conversion that presenting needs, against the least any frame costs
// (clearing the surface and converting it). Run from any folder:
//   build/default/bench/frame_benchmark
#include "game/core/game_flow.h"
#include "game/core/world_state.h"
#include "game/levels/level_loader.h"
#include "game/render/model.h"
#include "game/render/model_renderer.h"
#include "game/render/raycaster.h"
#include "game/render/view_geometry.h"
#include "game/screens/hud.h"
#include "platform/backend.h"
#include "platform/surface.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

struct Pose {
    float x, y;
    int angle;
};

// Poses spread over the free cells of the reference level (the last of the pack,
// size 27), each with another heading: corridors, rooms, letters and monsters.
std::vector<Pose> poses;

void choosePoses() {
    poses.clear();
    int k = 0;
    for (int x = 1; x < world.levelSize - 1; ++x)
        for (int y = 1; y < world.levelSize - 1; ++y)
            if (world.grid.walls[x][y] == 0 && ++k % 9 == 0)
                poses.push_back({x + 0.5f, y + 0.5f, (k * 47) % 360});
}

// Presenting is measured as the palette conversion below; the back end itself does
// nothing, so that no copy of the surface is counted twice.
class NoPresent final : public Backend {
  public:
    bool open(const char*) override { return true; }
    bool chooseMode(const DriverOptions&, ModeInfo*, int*) override { return true; }
    bool setMode(const ModeInfo&, int) override { return true; }
    void present(const Surface&, const PaletteEntry*) override {}
    uint64_t nowMicros() override { return 0; }
    void waitMicros(uint64_t) override {}
    void pumpEvents() override {}
    void handleWindowRequests() override {}
    void answerCloseRequest() override {}
    void showFatalError(const char*) override {}
    void close() override {}
};
NoPresent noPresent;

BitmapHandle wall, sky, palette;
std::vector<uint32_t> presented;

void setUp(int width, int height) {
    static bool loaded = false;
    if (!loaded) {
        std::filesystem::current_path(TOBRALUX_DATA);
        useBackend(&noPresent);
        palette = loadPcxBitmap("Grafik/palette2.pcx", 1);
        wall = loadBitmap("Grafik/texwand1.bmp", 0);
        sky = loadBitmap("Grafik/wolken.bmp", 0);
        loadAllModels();
        initTrigTables();
        loaded = true;
    }
    resetWorld();
    world.screenWidth = width;
    world.screenHeight = height;
    displaySurface.resize(width, height);
    presented.assign(static_cast<size_t>(width) * height, 0);
    initViewConstants(width, height);
    computeLayout();
    resetHud();
    world.wallTexture = wall.get();
    world.skyBitmap = sky.get();
    world.levelCount = 20;
    loadLevel(20);
    choosePoses();
    world.monstersMove = 1;
}

// One frame as the play screen draws it, then converted for presenting.
void BM_Frame(benchmark::State& state) {
    setUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.SetLabel(std::to_string(poses.size()) + " poses");
    size_t pose = 0;
    for (auto _ : state) {
        const Pose& p = poses[pose++ % poses.size()];
        world.playerX = p.x;
        world.playerY = p.y;
        world.viewAngle = p.angle;
        drawPlayFrame();
        convertToRgb(displaySurface, palette->palette, presented.data());
        benchmark::DoNotOptimize(presented.data());
    }
}

// The baseline: clearing the 8-bit surface and converting it through the palette.
void BM_ClearAndConvert(benchmark::State& state) {
    setUp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        clearScreen();
        convertToRgb(displaySurface, palette->palette, presented.data());
        benchmark::DoNotOptimize(presented.data());
    }
}

// The model renderer alone, for the model with the most nodes, close up.
void BM_LargestModel(benchmark::State& state) {
    setUp(640, 480);
    int slot = 0;
    for (int s = 0; s < MODEL_SLOTS; ++s)
        if (models[s].nodeCount > models[slot].nodeCount) slot = s;
    state.SetLabel("slot " + std::to_string(slot) + ", " + std::to_string(models[slot].nodeCount) +
                   " nodes");
    int angle = 0;
    for (auto _ : state) {
        modelPose = {slot,  10.5f, 10.5f,          EYE_HEIGHT,           10.5f, 11.3f, 0.0f,
                     angle, 360,   world.viewLeft, world.screenWidth - 1};
        angle = (angle + 7) % 360;
        drawModel();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_Frame)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearAndConvert)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestModel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
