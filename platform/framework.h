// The game framework: driver options, the mode dialog and mode setting, the
// callbacks, the main loop, swapping buffers and the ways the program ends.
#pragma once

#include "platform/keyboard.h"

#include <cstdint>

// Eleven driver switches handed over before the display modes are listed.
struct DriverOptions {
    int32_t values[11] = {};
};

enum DriverOption : int {
    OPTION_WINDIRECT = 0,
    OPTION_DIRECTDRAW = 1,
    OPTION_VGA = 2,
    OPTION_VGAX = 3,
    OPTION_VBE = 4,
    OPTION_LINEAR = 5,
    OPTION_VBEAF = 6,
    OPTION_FULLSCREEN_DIB = 7,
    OPTION_OPENGL = 8,
    OPTION_OPENGL_TYPE = 9,
    OPTION_MODE_FILTER = 10,
};

// Bits of the mode filter: which colour depths the mode list offers.
enum : int32_t {
    FILTER_8BPP = 1,
    FILTER_15_16BPP = 2,
    FILTER_24BPP = 4,
    FILTER_32BPP = 8,
};

struct ModeInfo {
    int32_t modeNumber = 0;
    int32_t xResolution = 0;
    int32_t yResolution = 0;
    int32_t bitsPerPixel = 8;
};

// The framework's display context; null when initFramework failed.
struct Framework;
using FrameworkHandle = Framework*;

using DrawCallback = void (*)();
using LogicCallback = void (*)();
using KeyDownCallback = void (*)(const InputEvent& event);
using NotifyCallback = void (*)(int value); // event 8 (value 8) and activation (1 or 0)
using ModeSwitchCallback = void (*)(const ModeInfo& mode, int windowed);
using SuspendCallback = int (*)(int kind); // kind 1 switched away, 2 restored

enum : int { SUSPEND_AWAY = 1, SUSPEND_RESTORED = 2 };

void setDriverOptions(const DriverOptions& options);
FrameworkHandle initFramework(const char* applicationName);

void setDrawCallback(DrawCallback callback);
void setLogicCallback(LogicCallback callback);
void setKeyDownCallback(KeyDownCallback callback);
void setEvent8Callback(NotifyCallback callback);
void setModeSwitchCallback(ModeSwitchCallback callback);
void setActivateCallback(NotifyCallback callback);
void setSuspendCallback(SuspendCallback callback);

// The modal mode dialog: fills mode and windowed; 0 when the user quit.
int chooseDisplayMode(ModeInfo* mode, int* windowed);
// Sets the mode; the drawing surface becomes xResolution x yResolution. 1 on success.
int setDisplayMode(const ModeInfo& mode, int windowed, int pages, int persistentBackBuffer);
void registerDisplayDrivers(int a, int b, int c);

// Runs the loop: events, then logic, then drawing while active, until requestExit; then
// the loop's end handler gives the exit code. In the browser the passes run from the
// page's frames and the call does not return: the handler's code ends the program.
int runMainLoop();
using LoopEndHandler = int (*)(int code);
void setLoopEndHandler(LoopEndHandler handler);
// The loop ends after the current pass.
void requestExit();
bool exitRequested();
// Asks the close button's question now, if it was pressed (in long waits outside the
// loop's passes); a Yes requests the exit.
void answerCloseRequest();

// Waits for the retrace (flag 1), then shows the drawing surface, which keeps its content.
void swapBuffers(int waitForRetrace);

enum FrameworkError : int {
    ERROR_NONE = 0,
    ERROR_NO_DISPLAY = 1,
    ERROR_INIT_FAILED = 2,
    ERROR_MODE_FAILED = 3,
    ERROR_NOT_INITIALISED = 4,
};
int getLastError();
const char* errorText(int error);
// Shows text in a box captioned "MGL Fatal Error!" (and on stderr), then exits with 1.
[[noreturn]] void fatalError(const char* text);

// Called by the back ends.
void setLastError(int error, const char* detail);
void notifyModeSwitch(const ModeInfo& mode, int windowed);
int notifySuspend(int kind);
void notifyActivate(int active);
void setApplicationActive(bool active);
const ModeInfo& currentMode();
int currentWindowed();
// Forgets callbacks, exit request and errors (a test's fresh start).
void resetFramework();
