#include "platform/sdl/sdl_backend.h"

#include "platform/gamepad.h"
#include "platform/keyboard.h"
#include "platform/quit_signal.h"
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#ifdef __linux__
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// The palette picture into 32-bit pixels at (left, top) of the target, each pixel made
// a scale x scale block: a source row is converted once into the first of its rows,
// which the others copy.
void drawStretched(const Surface& surface, const uint32_t* lut, int scale, uint8_t* pixels,
                   int pitch, int left, int top) {
    const size_t rowBytes = static_cast<size_t>(surface.width) * scale * sizeof(uint32_t);
    for (int y = 0; y < surface.height; ++y) {
        const uint8_t* src = surface.row(y);
        uint8_t* firstRow = pixels + static_cast<size_t>(top + y * scale) * pitch;
        uint32_t* dst = reinterpret_cast<uint32_t*>(firstRow) + left;
        if (scale == 1) {
            for (int x = 0; x < surface.width; ++x) dst[x] = lut[src[x]];
        } else {
            for (int x = 0; x < surface.width; ++x) {
                const uint32_t colour = lut[src[x]];
                for (int k = 0; k < scale; ++k) *dst++ = colour;
            }
        }
        for (int r = 1; r < scale; ++r)
            std::memcpy(firstRow + static_cast<size_t>(r) * pitch + left * sizeof(uint32_t),
                        firstRow + left * sizeof(uint32_t), rowBytes);
    }
}

#ifdef __EMSCRIPTEN__
// The keys go to the canvas only: when it loses the focus (a click beside the game, a
// button of the page), the game loses its keys as a window that loses the focus does,
// and the event tells it so (play pauses). SDL itself watches only the browser window.
// Played by touch, the canvas's focus does not matter (the page's controls reach the game
// without it): a tap beside the picture, where a hand rests, does not pause.
EM_BOOL canvasFocusChanged(int type, const EmscriptenFocusEvent*, void*) {
    if (touchControlsShown()) return EM_FALSE;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(
        type == EMSCRIPTEN_EVENT_BLUR ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&e);
    return EM_FALSE;
}

// The page's own controls (its touch buttons) hold game keys: they come as events of
// this type, so that each belongs to the pass of its time as a key does.
Uint32 pageKeyEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
#endif

#ifdef __linux__
// SDL shows a message box on X11 from a child process of the game. A child ends with
// the game, even when the game is killed, so that no question outlives it.
pid_t gamePid = 0;
void endWithTheGame() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != gamePid) ::_exit(0); // the game ended before the line above
}

// The close question, asked from a thread of its own so that the game's window keeps
// answering meanwhile: 1 yes, 0 no, -1 while open. Static: a thread still asking when
// the game ends reads it to the last.
std::atomic<int> quitAnswer{-1};
std::atomic<long> questionThread{0}; // the asking thread's id, for its child
SDL_Window* questionParent = nullptr;

// Ends the process that shows the question (the asking thread's child), so that the
// thread returns and the game ends cleanly.
void endQuestionProcess() {
    const long tid = questionThread;
    if (tid == 0) return;
    FILE* f = std::fopen(("/proc/self/task/" + std::to_string(tid) + "/children").c_str(), "r");
    if (f == nullptr) return;
    for (long pid; std::fscanf(f, "%ld", &pid) == 1;)
        if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
    std::fclose(f);
}
#endif

int askToQuit(void* = nullptr) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
#ifdef __linux__
    SDL_Window* parent = questionParent;
    questionThread = static_cast<long>(::gettid());
#else
    SDL_Window* parent = nullptr;
#endif
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING,
                                    parent,
                                    "Confirm Exit",
                                    "Are you sure you want to quit?",
                                    2,
                                    buttons,
                                    nullptr};
    int answer = 0;
    const int yes = SDL_ShowMessageBox(&box, &answer) == 0 && answer == 1 ? 1 : 0;
#ifdef __linux__
    quitAnswer = yes;
#endif
    return yes;
}

constexpr uint64_t FRAME_MICROS = 16667; // one 60 Hz retrace
constexpr uint32_t SUSPEND_POLL_MS = 200;
[[maybe_unused]] constexpr uint64_t SPIN_MICROS = 300; // the end of a wait is spun, not slept
[[maybe_unused]] constexpr uint64_t SLEEP_SLICE_MICROS =
    4000; // input is pumped at least this often

// SDL's USB-based scan codes to PC set-1 codes; 0 for keys the game cannot see.
// SDL's controller buttons as the game's pad knows them.
bool padButtonOf(Uint8 button, PadButton* out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        *out = PadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        *out = PadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        *out = PadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        *out = PadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        *out = PadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        *out = PadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        *out = PadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        *out = PadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        *out = PadButton::DpadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        *out = PadButton::DpadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        *out = PadButton::DpadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        *out = PadButton::DpadRight;
        return true;
    default:
        return false;
    }
}

int pcScanCode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        static constexpr int letters[26] = {
            scan::A, scan::B, scan::C, scan::D, scan::E, scan::F, scan::G, scan::H, scan::I,
            scan::J, scan::K, scan::L, scan::M, scan::N, scan::O, scan::P, scan::Q, scan::R,
            scan::S, scan::T, scan::U, scan::V, scan::W, scan::X, scan::Y, scan::Z};
        return letters[sc - SDL_SCANCODE_A];
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return scan::DIGIT_1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return scan::F1 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_ESCAPE:
        return scan::ESCAPE;
    case SDL_SCANCODE_PAUSE:
        return scan::PAUSE;
    case SDL_SCANCODE_MINUS:
        return scan::MINUS;
    case SDL_SCANCODE_EQUALS:
        return scan::EQUALS;
    case SDL_SCANCODE_BACKSPACE:
        return scan::BACKSPACE;
    case SDL_SCANCODE_TAB:
        return scan::TAB;
    case SDL_SCANCODE_LEFTBRACKET:
        return scan::LEFT_BRACKET;
    case SDL_SCANCODE_RIGHTBRACKET:
        return scan::RIGHT_BRACKET;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return scan::ENTER;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return scan::CTRL;
    case SDL_SCANCODE_SEMICOLON:
        return scan::SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE:
        return scan::APOSTROPHE;
    case SDL_SCANCODE_GRAVE:
        return scan::GRAVE;
    case SDL_SCANCODE_LSHIFT:
        return scan::LEFT_SHIFT;
    case SDL_SCANCODE_BACKSLASH:
        return scan::BACKSLASH;
    case SDL_SCANCODE_COMMA:
        return scan::COMMA;
    case SDL_SCANCODE_PERIOD:
        return scan::PERIOD;
    case SDL_SCANCODE_SLASH:
        return scan::SLASH;
    case SDL_SCANCODE_RSHIFT:
        return scan::RIGHT_SHIFT;
    case SDL_SCANCODE_KP_MULTIPLY:
        return scan::KEYPAD_MULTIPLY;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return scan::ALT;
    case SDL_SCANCODE_SPACE:
        return scan::SPACE;
    case SDL_SCANCODE_CAPSLOCK:
        return scan::CAPS_LOCK;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return scan::NUM_LOCK;
    case SDL_SCANCODE_SCROLLLOCK:
        return scan::SCROLL_LOCK;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7:
        return scan::HOME;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8:
        return scan::UP;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9:
        return scan::PAGE_UP;
    case SDL_SCANCODE_KP_MINUS:
        return scan::KEYPAD_MINUS;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4:
        return scan::LEFT;
    case SDL_SCANCODE_KP_5:
        return scan::KEYPAD_5;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6:
        return scan::RIGHT;
    case SDL_SCANCODE_KP_PLUS:
        return scan::KEYPAD_PLUS;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1:
        return scan::END;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2:
        return scan::DOWN;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3:
        return scan::PAGE_DOWN;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0:
        return scan::INSERT;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_PERIOD:
        return scan::DELETE;
    case SDL_SCANCODE_F11:
        return scan::F11;
    case SDL_SCANCODE_F12:
        return scan::F12;
    default:
        return 0;
    }
}

bool displayAvailable() {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    return true; // the page's canvas; Windows' desktop
#endif
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && v[0] != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

} // namespace

#ifdef __EMSCRIPTEN__
// The page shows its touch controls (1) or not (0): see canvasFocusChanged.
extern "C" EMSCRIPTEN_KEEPALIVE void tobralux_page_touch(int on) {
    setTouchControlsShown(on != 0);
}

// A key of the page's controls down (down 1, with its character) or up (down 0).
extern "C" EMSCRIPTEN_KEEPALIVE void tobralux_page_key(int scanCode, int charCode, int down) {
    SDL_Event e{};
    e.type = pageKeyEvent();
    e.user.code = scanCode;
    e.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(charCode));
    e.user.data2 = down != 0 ? reinterpret_cast<void*>(1) : nullptr;
    e.user.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}
#endif

SdlBackend& sdlBackend() {
    static SdlBackend instance;
    return instance;
}

bool SdlBackend::open(const char* applicationName) {
    title_ = applicationName;
#ifdef __linux__
    gamePid = ::getpid();
    static bool childrenEndWithTheGame = false;
    if (!childrenEndWithTheGame) ::pthread_atfork(nullptr, nullptr, endWithTheGame);
    childrenEndWithTheGame = true;
#endif
    if (!displayAvailable()) {
        setLastError(ERROR_NO_DISPLAY, "no display found (neither DISPLAY nor WAYLAND_DISPLAY is "
                                       "set); use --headless to run without a window");
        return false;
    }
    // The quit signals are ours (they end the game), not SDL's (a close request).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetMainReady(); // our own main(), not SDL's
    // In the browser the keys go to the canvas only, so the page's buttons keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The window's surface is the system's own frame buffer (XShm under X11), not a
    // texture of a GL renderer: a software GL costs far more than the copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        static char detail[512];
        std::snprintf(detail, sizeof detail, "%s; use --headless to run without a window",
                      SDL_GetError());
        setLastError(ERROR_NO_DISPLAY, detail);
        return false;
    }
#ifdef __EMSCRIPTEN__
    emscripten_set_blur_callback("#canvas", nullptr, EM_FALSE, canvasFocusChanged);
    emscripten_set_focus_callback("#canvas", nullptr, EM_FALSE, canvasFocusChanged);
#endif
    // Game controllers are a comfort: without them the game runs as before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "tobralux: no game controllers: %s\n", SDL_GetError());
    counterFrequency_ = SDL_GetPerformanceFrequency();
    counterStart_ = SDL_GetPerformanceCounter();
    frameTimesFile_ = std::getenv("TOBRALUX_FRAME_TIMES");
    return true;
}

void SdlBackend::setPresetMode(const ModeInfo& mode, int windowed) {
    presetGiven_ = true;
    preset_ = mode;
    presetWindowed_ = windowed;
}

uint64_t SdlBackend::realMicros() const {
    const uint64_t ticks = SDL_GetPerformanceCounter() - counterStart_;
    return ticks / counterFrequency_ * 1000000 +
           ticks % counterFrequency_ * 1000000 / counterFrequency_;
}

namespace {

constexpr uint64_t MICROS_PER_SECOND = 1000000;
constexpr uint64_t FRAMES_PER_SECOND = 60;
[[maybe_unused]] constexpr uint64_t PASS_MICROS = 100;

// Boundary k of the 1/60 s frames lies at ceil(k * 10^6 / 60) us.
[[maybe_unused]] uint64_t frameBoundary(uint64_t k) {
    return (k * MICROS_PER_SECOND + FRAMES_PER_SECOND - 1) / FRAMES_PER_SECOND;
}

// The last boundary at or before t.
[[maybe_unused]] uint64_t frameIndexAt(uint64_t t) {
    uint64_t k = t * FRAMES_PER_SECOND / MICROS_PER_SECOND;
    while (frameBoundary(k + 1) <= t) ++k;
    while (k > 0 && frameBoundary(k) > t) --k;
    return k;
}

} // namespace

#ifdef __EMSCRIPTEN__
bool SdlBackend::runsFromBrowserFrames() {
    return true;
}

uint64_t SdlBackend::nowMicros() {
    return frameClock_;
}

bool SdlBackend::frameDue() {
    // The last boundary reached: a pass runs only once its 1/60 s has begun, so every
    // event of the frame before it is in. A faster display's extra frames find no new
    // boundary and run no pass; a late frame runs the passes it missed, one per boundary
    // as a headless run does. A page that was away longer (a hidden tab, a stalled
    // machine) is held: the time away is not charged to the game, whose level clock would
    // otherwise have run out while nobody could play.
    constexpr uint64_t MOST_PASSES_CAUGHT_UP = 60; // a second of the game
    const uint64_t target = frameIndexAt(realMicros() - heldMicros_);
    uint64_t next = target;
    if (passRan_) {
        const uint64_t last = frameIndexAt(lastPassBoundary_);
        if (target <= last || frameBoundary(target) < frameClock_) return false;
        if (target - last > MOST_PASSES_CAUGHT_UP)
            heldMicros_ += frameBoundary(target) - frameBoundary(last + 1);
        next = last + 1;
    }
    passRan_ = true;
    lastPassBoundary_ = frameBoundary(next);
    frameClock_ = std::max(frameClock_, lastPassBoundary_ + PASS_MICROS);
    return true;
}
#else
bool SdlBackend::runsFromBrowserFrames() {
    return false;
}

bool SdlBackend::frameDue() {
    return true;
}

uint64_t SdlBackend::nowMicros() {
    return realMicros();
}
#endif

bool SdlBackend::ensureWindow(int width, int height) {
    if (window_ == nullptr) {
#ifdef __EMSCRIPTEN__
        // The canvas keeps the game's own pixels; the page scales it (a resizable or
        // high-density window would make SDL size the canvas after the page's scaling).
        const Uint32 flags = 0;
#else
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        window_ = SDL_CreateWindow(title_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (window_ == nullptr) return false;
    }
    return true;
}

void SdlBackend::placeWindow() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // A window manager that decorates the window (it set the frame's extents) can take
    // it to full screen itself; without one we cover the display ourselves.
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool managed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                         (top > 0 || left > 0);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RestoreWindow(window_);
    if (windowed_) {
        // The mode's size times the scale, shrunk to fit the desktop.
        int scale = scale_;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
            while (scale > 1 && (modeWidth_ * scale > usable.w || modeHeight_ * scale > usable.h))
                --scale;
        if (scale != scale_ && !scaleNoted_) {
            std::fprintf(stderr,
                         "tobralux: scale %d does not fit the desktop (%dx%d); %d is used\n",
                         scale_, usable.w, usable.h, scale);
            scaleNoted_ = true;
        }
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // Smaller than the picture at 1x, the text would be unreadable.
        SDL_SetWindowMinimumSize(window_, modeWidth_, modeHeight_);
        SDL_SetWindowSize(window_, modeWidth_ * scale, modeHeight_ * scale);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else if (managed) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // A borderless window over the whole display: SDL's full screen asks a window
        // manager, and with none the window keeps its size while SDL believes it covers
        // the display.
        SDL_Rect bounds{0, 0, modeWidth_, modeHeight_};
        SDL_GetDisplayBounds(display, &bounds);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_RaiseWindow(window_);
    // Black until the first picture, not whatever the window system shows first.
    if (SDL_Surface* out = SDL_GetWindowSurface(window_)) {
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
    }
    redraw_ = true;
}

bool SdlBackend::setMode(const ModeInfo& mode, int windowed) {
    modeWidth_ = mode.xResolution;
    modeHeight_ = mode.yResolution;
    if (!ensureWindow(modeWidth_, modeHeight_)) {
        setLastError(ERROR_MODE_FAILED, SDL_GetError());
        return false;
    }
    windowed_ = windowed != 0;
    SDL_SetWindowTitle(window_, title_);
    SDL_ShowWindow(window_);
    placeWindow();
    nextFrameMicros_ = nowMicros();
    return true;
}

bool SdlBackend::unchangedSinceShown(const Surface& surface, const PaletteEntry* palette, int outW,
                                     int outH) const {
    return !redraw_ && outW == shownOutW_ && outH == shownOutH_ &&
           shownPixels_.size() == surface.pixels.size() &&
           std::memcmp(shownPixels_.data(), surface.pixels.data(), shownPixels_.size()) == 0 &&
           std::memcmp(shownPalette_, palette, sizeof shownPalette_) == 0;
}

void SdlBackend::showSurface(const Surface& surface, const PaletteEntry* palette) {
    if (window_ == nullptr || surface.width <= 0 || surface.height <= 0) return;
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (out == nullptr) return;
    if (unchangedSinceShown(surface, palette, out->w, out->h)) return;
    ++picturesShown_;
    // The frame at 1x in the window's format (32-bit formats), so that the blit below is
    // a copy or a plain stretch.
    const Uint32 format = out->format->BytesPerPixel == 4
                              ? out->format->format
                              : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    if (frame_ == nullptr || frame_->w != surface.width || frame_->h != surface.height ||
        frame_->format->format != format) {
        if (frame_ != nullptr) SDL_FreeSurface(frame_);
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, surface.width, surface.height, 32, format);
        if (frame_ == nullptr) return;
        SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = SDL_MapRGB(frame_->format, palette[i].red, palette[i].green, palette[i].blue);
    // Whole-number scaling, centred with black bars; a window smaller than the frame
    // shows it shrunk to fit.
    SDL_Rect dest{0, 0, surface.width, surface.height};
    const int intScale = std::min(out->w / surface.width, out->h / surface.height);
    if (intScale >= 1) {
        dest.w = surface.width * intScale;
        dest.h = surface.height * intScale;
    } else {
        const double f = std::min(double(out->w) / surface.width, double(out->h) / surface.height);
        dest.w = std::max(1, static_cast<int>(surface.width * f));
        dest.h = std::max(1, static_cast<int>(surface.height * f));
    }
    dest.x = (out->w - dest.w) / 2;
    dest.y = (out->h - dest.h) / 2;
    if (redraw_ || out->w != shownOutW_ || out->h != shownOutH_ || dest.x != lastDest_.x ||
        dest.y != lastDest_.y || dest.w != lastDest_.w)
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    if (intScale >= 1 && out->format->format == format) {
        // The usual case: converted and stretched straight into the window, one pass.
        if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
        drawStretched(surface, lut, intScale, static_cast<uint8_t*>(out->pixels), out->pitch,
                      dest.x, dest.y);
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    } else {
        drawStretched(surface, lut, 1, static_cast<uint8_t*>(frame_->pixels), frame_->pitch, 0, 0);
        SDL_Rect target = dest;
        SDL_BlitScaled(frame_, nullptr, out, &target);
    }
    SDL_UpdateWindowSurface(window_);
    lastDest_ = dest;
    shownPixels_ = surface.pixels;
    std::memcpy(shownPalette_, palette, sizeof shownPalette_);
    shownOutW_ = out->w;
    shownOutH_ = out->h;
    redraw_ = false;
}

void SdlBackend::tapOnPicture(int wx, int wy) {
    int x = 0, y = 0;
    if (frame_ != nullptr && toSurface(wx, wy, frame_->w, frame_->h, &x, &y)) tapAt(x, y);
}

bool SdlBackend::toSurface(int wx, int wy, int surfaceW, int surfaceH, int* sx, int* sy) const {
    if (lastDest_.w <= 0 || lastDest_.h <= 0 || window_ == nullptr) return false;
    // Mouse positions come in window points; the window's surface may have more pixels.
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    const int outW = shownOutW_, outH = shownOutH_;
    if (winW <= 0 || winH <= 0) return false;
    const int px = wx * outW / winW, py = wy * outH / winH;
    if (px < lastDest_.x || py < lastDest_.y || px >= lastDest_.x + lastDest_.w ||
        py >= lastDest_.y + lastDest_.h)
        return false;
    *sx = (px - lastDest_.x) * surfaceW / lastDest_.w;
    *sy = (py - lastDest_.y) * surfaceH / lastDest_.h;
    return true;
}

void SdlBackend::pace() {
    // The next 1/60 s boundary, whatever the display's refresh.
    const uint64_t now = nowMicros();
    if (nextFrameMicros_ + FRAME_MICROS < now) nextFrameMicros_ = now; // fell behind
    nextFrameMicros_ += FRAME_MICROS;
    if (nextFrameMicros_ > now) waitMicros(nextFrameMicros_ - now);
    if (frameTimesFile_ != nullptr) frameEnds_[frameCount_++ % FRAME_TIME_SLOTS] = nowMicros();
}

void SdlBackend::present(const Surface& surface, const PaletteEntry* palette) {
    showSurface(surface, palette);
#ifdef __EMSCRIPTEN__
    // The page paces; the game's clock moves on to the next frame's boundary.
    frameClock_ = frameBoundary(frameClock_ * FRAMES_PER_SECOND / MICROS_PER_SECOND + 1);
#else
    pace();
#endif
}

void SdlBackend::waitMicros(uint64_t micros) {
#ifdef __EMSCRIPTEN__
    // Nothing waits in the page: the game's clock moves on.
    frameClock_ += micros;
    return;
#endif
    // Sleeps in slices that keep the window answering, and spins only the last few
    // hundred microseconds, which the system's sleep cannot hit exactly.
    const uint64_t end = nowMicros() + micros;
    for (;;) {
        pumpEvents();
        if (quitSignalled()) return;
        const uint64_t now = nowMicros();
        if (now >= end) break;
        const uint64_t left = end - now;
        if (left > SPIN_MICROS)
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::min<uint64_t>(left - SPIN_MICROS, SLEEP_SLICE_MICROS)));
    }
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& key, bool down) {
    const int code = pcScanCode(key.keysym.scancode);
    if (!down) {
        keyReleased(code);
        return;
    }
    // Alt+Enter belongs to the framework: window / full-screen switch.
    if (code == scan::ENTER && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) pendingModeSwitch_ = true;
        return;
    }
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const bool caps = (key.keysym.mod & KMOD_CAPS) != 0;
    int ch = charCodeFor(code, shift, caps);
    // Letters follow the keyboard layout, not the key's position.
    const SDL_Keycode sym = key.keysym.sym;
    if (sym >= 'a' && sym <= 'z') ch = shift != caps ? int(sym) - 'a' + 'A' : int(sym);
    // A German layout's umlauts and ß, in the font's code page (a pupil's name holds them).
    if (sym == 0xE4 || sym == 0xF6 || sym == 0xFC) ch = shift != caps ? int(sym) - 0x20 : int(sym);
    if (sym == 0xDF) ch = 0xDF;
    // The hyphen where the layout has it (a German keyboard's is on another key).
    if (sym == SDLK_MINUS && !shift) ch = '-';
    // The volume's plus, where the layout has it (a German keyboard's has no shift).
    if (sym == SDLK_PLUS) ch = '+';
    keyPressed(code, ch, key.repeat != 0);
}

void SdlBackend::handleEvent(const SDL_Event& e) {
    // What someone did (keys, buttons, touches, pads, the window), not the system's
    // notes (audio devices and the like): it keeps the page's loop on the display.
    if (e.type != SDL_MOUSEMOTION && (e.type < SDL_AUDIODEVICEADDED || e.type >= SDL_USEREVENT))
        ++inputsSeen_;
    switch (e.type) {
    case SDL_KEYDOWN:
        handleKey(e.key, true);
        break;
    case SDL_KEYUP:
        handleKey(e.key, false);
        break;
    case SDL_QUIT:
        pendingClose_ = true;
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        handleController(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A finger's tap comes as SDL_FINGERDOWN (SDL's mouse copy of it is left out).
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            clicked_ = true;
            clickX_ = e.button.x;
            clickY_ = e.button.y;
            tapOnPicture(e.button.x, e.button.y);
        }
        break;
    case SDL_FINGERDOWN:
        if (window_ != nullptr) {
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window_, &winW, &winH);
            tapOnPicture(static_cast<int>(e.tfinger.x * static_cast<float>(winW)),
                         static_cast<int>(e.tfinger.y * static_cast<float>(winH)));
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            pendingClose_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            notifyActivate(1);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            notifyActivate(0);
#ifdef __EMSCRIPTEN__
            resetKeyboard(); // the canvas's key-up events go elsewhere now
#endif
            if (!windowed_) pendingSuspend_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!windowed_) pendingSuspend_ = true;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The maximise box switches to full screen, as Alt+Enter does.
            if (windowed_) pendingModeSwitch_ = true;
            break;
        default:
            break;
        }
        break;
    default:
#ifdef __EMSCRIPTEN__
        if (e.type == pageKeyEvent()) {
            setPadUsedLast(false);
            if (e.user.data2 != nullptr)
                holdKey(e.user.code, static_cast<int>(reinterpret_cast<intptr_t>(e.user.data1)));
            else
                releaseKey(e.user.code);
        }
#endif
        break;
    }
}

void SdlBackend::pumpEvents() {
    SDL_Event e;
#ifdef __EMSCRIPTEN__
    // An event belongs to the 1/60 s it came in: one that came after this pass's frame
    // boundary waits for the next pass, however late the page's frame runs.
    SDL_PumpEvents();
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (passRan_ &&
            static_cast<uint64_t>(e.common.timestamp) * 1000 > lastPassBoundary_ + heldMicros_)
            break;
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        handleEvent(e);
    }
    sdlAudio().settle();
#else
    while (SDL_PollEvent(&e)) handleEvent(e);
#endif
}

void SdlBackend::handleController(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Plugged in (or there at start): opened into a free slot.
        for (SDL_GameController*& slot : controllers_)
            if (slot == nullptr) {
                slot = SDL_GameControllerOpen(e.cdevice.which);
                break;
            }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (SDL_GameController*& slot : controllers_)
            if (slot != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == e.cdevice.which) {
                SDL_GameControllerClose(slot);
                slot = nullptr;
                releasePad(); // nothing stays held by a pad that is gone
            }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        PadButton button;
        if (padButtonOf(e.cbutton.button, &button))
            padButtonChanged(button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            padAxisChanged(PadAxis::LeftX, e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            padAxisChanged(PadAxis::LeftY, e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            padAxisChanged(PadAxis::TriggerRight, e.caxis.value);
        break;
    default:
        break;
    }
}

void SdlBackend::holdWhileAway() {
    setApplicationActive(false);
    if (notifySuspend(SUSPEND_AWAY) != 0) {
        // Hold the program until the display is back; the clock keeps counting.
        while (!quitSignalled()) {
            SDL_Delay(SUSPEND_POLL_MS);
            SDL_PumpEvents();
            const Uint32 flags = SDL_GetWindowFlags(window_);
            if ((flags & SDL_WINDOW_INPUT_FOCUS) && !(flags & SDL_WINDOW_MINIMIZED)) break;
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        resetKeyboard();
        notifySuspend(SUSPEND_RESTORED);
    }
    setApplicationActive(true);
}

void SdlBackend::answerCloseRequest() {
    if (pendingClose_) {
        pendingClose_ = false;
#ifdef __EMSCRIPTEN__
        requestExit(); // the page is closing; there is no window to ask in
        return;
#endif
        // In full screen there is no close button; the request is ignored.
        if (windowed_ && askWhetherToQuit()) requestExit();
    }
}

void SdlBackend::handleWindowRequests() {
    answerCloseRequest();
    if (pendingModeSwitch_) {
        pendingModeSwitch_ = false;
        windowed_ = !windowed_;
        placeWindow();
        resetKeyboard();
        notifyModeSwitch(currentMode(), windowed_ ? 1 : 0);
    }
    if (pendingSuspend_) {
        pendingSuspend_ = false;
#ifndef __EMSCRIPTEN__
        if (!windowed_) holdWhileAway(); // the page's tab is not held: it pauses on its own
#endif
    }
}

bool SdlBackend::askWhetherToQuit() {
    const uint64_t askedAt = SDL_GetPerformanceCounter();
    bool quit = false;
#ifdef __linux__
    quitAnswer = -1;
    questionParent = window_;
    SDL_Thread* asking = SDL_CreateThread(askToQuit, "close question", nullptr);
    if (asking == nullptr) {
        quit = askToQuit() == 1;
    } else {
        SDL_DetachThread(asking);
        // The window keeps answering the window manager and shows its picture; what is
        // done in it meanwhile (keys, clicks, focus) is not meant for the game.
        while (quitAnswer < 0) {
            if (quitSignalled()) {
                // SIGTERM and the like end the game at once, the question with it.
                endQuestionProcess();
                for (int tries = 0; tries < 50 && quitAnswer < 0; ++tries) SDL_Delay(2);
                return true;
            }
            SDL_Delay(20);
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    SDL_UpdateWindowSurface(window_);
        }
        quit = quitAnswer == 1;
    }
#else
    quit = askToQuit() == 1; // the system's box keeps the window answering
#endif
    // The game's clock stood still while the question was open.
    counterStart_ += SDL_GetPerformanceCounter() - askedAt;
    resetKeyboard();
    pendingClose_ = false;
    redraw_ = true;
    return quit;
}

void SdlBackend::showFatalError(const char* text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MGL Fatal Error!", text, window_);
}

void SdlBackend::close() {
    if (frameTimesFile_ != nullptr) {
        // One frame interval in microseconds a line, oldest first.
        if (FILE* f = std::fopen(frameTimesFile_, "w")) {
            const uint64_t n = std::min<uint64_t>(frameCount_, FRAME_TIME_SLOTS);
            for (uint64_t i = frameCount_ - n + 1; i < frameCount_; ++i)
                std::fprintf(
                    f, "%llu\n",
                    static_cast<unsigned long long>(frameEnds_[i % FRAME_TIME_SLOTS] -
                                                    frameEnds_[(i - 1) % FRAME_TIME_SLOTS]));
            std::fclose(f);
        }
    }
    for (SDL_GameController*& slot : controllers_)
        if (slot != nullptr) {
            SDL_GameControllerClose(slot);
            slot = nullptr;
        }
    if (frame_ != nullptr) SDL_FreeSurface(frame_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    frame_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}
