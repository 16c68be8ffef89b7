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
// The browser calls this once per displayed frame; a pass runs for each new 1/60 s of the
// game's clock. Nothing here waits: the page stays live between frames.
void browserFrame() {
    Backend& b = activeBackend();
    while (!exitFlag && !quitSignalled() && b.frameDue()) onePass(b);
    if (!exitFlag && !quitSignalled()) return;
    emscripten_cancel_main_loop();
    const int code = endLoop(b);
    // Ends the runtime: the page's onExit learns the code.
    std::exit(code);
}
#endif

} // namespace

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
