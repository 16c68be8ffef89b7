// The model reader on arbitrary text; what loads is drawn from a few poses.
#include "game/core/world_state.h"
#include "game/render/model.h"
#include "game/render/model_renderer.h"
#include "game/render/view_geometry.h"
#include "platform/surface.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Sets up the tables, view and surface on the first input only, then parses each input as model
// text and draws what loads at four angles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        initTrigTables();
        world.screenWidth = 320;
        world.screenHeight = 200;
        initViewConstants(320, 200);
        displaySurface.resize(320, 200);
        ready = true;
    }
    // The low bit of the first byte picks the slot, and that byte stays part of the text: '1'
    // (0x31) gives SHADED_SLOT, '0' (0x30) slot 1.
    const int slot = size > 0 && (data[0] & 1) ? SHADED_SLOT : 1;
    if (!loadModelText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.bsp", slot))
        return 0;
    for (int angle : {0, 90, 200, 360}) {
        // The second angle runs the other way within 1 to 360: 0, 90, 200 and 360 give 360, 270,
        // 160 and 360.
        modelPose = {slot, 10.5f, 10.5f, EYE_HEIGHT, 10.5f, 11.5f, 0.0f, angle, 360 - angle % 360,
                     120,  319};
        drawModel();
    }
    return 0;
}
