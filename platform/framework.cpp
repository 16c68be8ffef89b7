#include "platform/framework.h"

#include "platform/backend.h"
#include "platform/quit_signal.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

struct Framework {
    std::string applicationName;
};

namespace {

struct Callbacks {
    DrawCallback draw = nullptr;
    LogicCallback logic = nullptr;
    KeyDownCallback keyDown = nullptr;
    NotifyCallback event8 = nullptr;
    ModeSwitchCallback modeSwitch = nullptr;
    NotifyCallback activate = nullptr;
    SuspendCallback suspend = nullptr;
};

Framework theFramework;
bool frameworkUp = false;
Callbacks callbacks;
DriverOptions driverOptions;
ModeInfo mode;
int windowedFlag = 1;
bool exitFlag = false;
bool active = true;
int lastError = ERROR_NONE;
std::string lastErrorDetail;
Backend* backend = nullptr;

void dispatch(const InputEvent& event) {
    if (event.type == EVENT_KEY_DOWN) {
        if (callbacks.keyDown != nullptr) callbacks.keyDown(event);
    } else if (event.type == EVENT_8) {
        if (callbacks.event8 != nullptr) callbacks.event8(EVENT_8);
    }
    // Key repeat, key up and the types 16 and 32 have no handler and are dropped.
}

} // namespace

Backend& activeBackend() {
    if (backend == nullptr) fatalError("no back end is installed");
    return *backend;
}

void useBackend(Backend* b) {
    backend = b;
}

void setDriverOptions(const DriverOptions& options) {
    driverOptions = options;
}

FrameworkHandle initFramework(const char* applicationName) {
    if (!activeBackend().open(applicationName != nullptr ? applicationName : "")) return nullptr;
    theFramework.applicationName = applicationName != nullptr ? applicationName : "";
    frameworkUp = true;
    return &theFramework;
}

void setDrawCallback(DrawCallback c) {
    callbacks.draw = c;
}
void setLogicCallback(LogicCallback c) {
    callbacks.logic = c;
}
void setKeyDownCallback(KeyDownCallback c) {
    callbacks.keyDown = c;
}
void setEvent8Callback(NotifyCallback c) {
    callbacks.event8 = c;
}
void setModeSwitchCallback(ModeSwitchCallback c) {
    callbacks.modeSwitch = c;
}
void setActivateCallback(NotifyCallback c) {
    callbacks.activate = c;
}
void setSuspendCallback(SuspendCallback c) {
    callbacks.suspend = c;
}

int chooseDisplayMode(ModeInfo* chosen, int* windowed) {
    if (chosen == nullptr || windowed == nullptr) return 0;
    return activeBackend().chooseMode(driverOptions, chosen, windowed) ? 1 : 0;
}

int setDisplayMode(const ModeInfo& m, int windowed, int /*pages*/, int /*persistentBackBuffer*/) {
    if (!frameworkUp) {
        setLastError(ERROR_NOT_INITIALISED, "");
        return 0;
    }
    if (m.xResolution <= 0 || m.yResolution <= 0) {
        setLastError(ERROR_MODE_FAILED, "the mode has no size");
        return 0;
    }
    if (!activeBackend().setMode(m, windowed)) return 0;
    mode = m;
    windowedFlag = windowed;
    displaySurface.resize(m.xResolution, m.yResolution);
    return 1;
}

void registerDisplayDrivers(int, int, int) {}

namespace {

LoopEndHandler loopEndHandler = nullptr;

// One pass: input, window requests, the key callbacks, the logic pass, the draw pass.
void onePass(Backend& b) {
    b.pumpEvents();
    b.handleWindowRequests();
    InputEvent event;
    while (takeEvent(&event)) dispatch(event);
    if (callbacks.logic != nullptr) callbacks.logic();
    if (active && callbacks.draw != nullptr) callbacks.draw();
    if (quitSignalled()) requestExit();
}

int endLoop(Backend& b) {
    b.close();
    return loopEndHandler != nullptr ? loopEndHandler(0) : 0;
}

#ifdef __EMSCRIPTEN__
// A still page (the same picture, no input) for half a second is called on by a timer ten
// times a second instead of on each of the display's frames: the browser then does not
// wake sixty times a second for nothing. The passes of the game's clock all run as ever
// (a timer's call runs those it missed), so times and keys meet the same passes. Input
// brings the display's frames back (the page wakes the loop at once: tobralux_wake), and
// so do new pictures on two calls in a row (something moves); a single new picture (a
// clock's second) is shown and the loop rests on.
constexpr int STILL_FRAMES = 30;
constexpr int IDLE_CALL_MS = 100;
bool mayIdle = false; // the page's frames come from the display (not from test timers)
bool idling = false;
bool loopEnded = false; // the game is over; nothing wakes its loop again
int stillFrames = 0;
int changedCalls = 0;      // calls in a row with a new picture while resting
unsigned framesCalled = 0; // calls of the loop so far (the page's tests count them)

void useDisplayFrames() {
    idling = false;
    stillFrames = 0;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void paceBrowserFrames(bool newPicture, bool input) {
    if (!mayIdle) return;
    if (idling) {
        changedCalls = newPicture ? changedCalls + 1 : 0;
        if (input || changedCalls >= 2) useDisplayFrames();
        return;
    }
    stillFrames = newPicture || input ? 0 : stillFrames + 1;
    if (stillFrames >= STILL_FRAMES) {
        idling = true;
        changedCalls = 0;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, IDLE_CALL_MS);
    }
}

// The browser calls this once per displayed frame; a pass runs for each new 1/60 s of the
// game's clock. Nothing here waits: the page stays live between frames.
void browserFrame() {
    Backend& b = activeBackend();
    ++framesCalled;
    const uint64_t shown = b.picturesShown(), inputs = b.inputsSeen();
    while (!exitFlag && !quitSignalled() && b.frameDue()) onePass(b);
    paceBrowserFrames(b.picturesShown() != shown, b.inputsSeen() != inputs);
    if (!exitFlag && !quitSignalled()) return;
    emscripten_cancel_main_loop();
    const int code = endLoop(b);
    loopEnded = true;
    // The page keeps the program callable after the game (its results are saved and
    // printed through it) and learns the code from its hook; elsewhere (node) the
    // runtime ends with the code.
    if (EM_ASM_INT({ return Module["keepsProgram"] ? 1 : 0; }) != 0) {
        EM_ASM({ Module["onGameEnded"]($0); }, code);
        return;
    }
    std::exit(code);
}
#endif

} // namespace

#ifdef __EMSCRIPTEN__
// The page calls this on input (a key, a touch, the pointer): an idle loop takes the
// display's frames again at once, not at its next timer.
extern "C" EMSCRIPTEN_KEEPALIVE void tobralux_wake() {
    if (!idling || loopEnded) return;
    emscripten_pause_main_loop(); // the pending timer's call is dropped
    useDisplayFrames();
    emscripten_resume_main_loop();
}

// Whether the loop rests (1) and how often it was called: for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE int tobralux_idling() {
    return idling ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE unsigned tobralux_frames_called() {
    return framesCalled;
}
#endif

void setLoopEndHandler(LoopEndHandler handler) {
    loopEndHandler = handler;
}

int runMainLoop() {
    Backend& b = activeBackend();
#ifdef __EMSCRIPTEN__
    if (b.runsFromBrowserFrames()) {
        // Does not return: the browser's frames run the passes from here on (the page may
        // ask for timers at 60 per second instead of the display's frames).
        const int perSecond = EM_ASM_INT({ return Module["frameTimer"] ? 60 : 0; });
        mayIdle = perSecond == 0;
        browserFrame(); // the first pass at once, at the clock's start, as natively
        emscripten_set_main_loop(browserFrame, perSecond, 1);
        return 0;
    }
#endif
    while (!exitFlag) {
        if (quitSignalled()) break; // a quit from outside: no further pass
        onePass(b);
    }
    return endLoop(b);
}

void requestExit() {
    exitFlag = true;
}
bool exitRequested() {
    return exitFlag;
}
void answerCloseRequest() {
    activeBackend().answerCloseRequest();
}
void setApplicationActive(bool a) {
    active = a;
}

void swapBuffers(int /*waitForRetrace*/) {
    activeBackend().present(displaySurface, realizedPalette());
}

int getLastError() {
    return lastError;
}

const char* errorText(int error) {
    static std::string text;
    switch (error) {
    case ERROR_NONE:
        text = "no error";
        break;
    case ERROR_NO_DISPLAY:
        text = "no display";
        break;
    case ERROR_INIT_FAILED:
        text = "the framework could not start";
        break;
    case ERROR_MODE_FAILED:
        text = "the display mode could not be set";
        break;
    case ERROR_NOT_INITIALISED:
        text = "the framework is not initialised";
        break;
    default:
        text = "unknown error";
        break;
    }
    if (error == lastError && !lastErrorDetail.empty()) text += ": " + lastErrorDetail;
    return text.c_str();
}

void fatalError(const char* text) {
    const char* message = text != nullptr ? text : "";
    std::fprintf(stderr, "MGL Fatal Error!: %s\n", message);
    std::fflush(stderr);
    if (backend != nullptr) backend->showFatalError(message);
    std::exit(1);
}

void setLastError(int error, const char* detail) {
    lastError = error;
    lastErrorDetail = detail != nullptr ? detail : "";
}

void notifyModeSwitch(const ModeInfo& m, int windowed) {
    windowedFlag = windowed;
    if (callbacks.modeSwitch != nullptr) callbacks.modeSwitch(m, windowed);
}

int notifySuspend(int kind) {
    return callbacks.suspend != nullptr ? callbacks.suspend(kind) : 0;
}

void notifyActivate(int a) {
    if (callbacks.activate != nullptr) callbacks.activate(a);
}

const ModeInfo& currentMode() {
    return mode;
}
int currentWindowed() {
    return windowedFlag;
}

void resetFramework() {
    callbacks = {};
    exitFlag = false;
    active = true;
    lastError = ERROR_NONE;
    lastErrorDetail.clear();
    frameworkUp = false;
}
