// The SDL2 back end: a window (or a borderless window over the whole display for full
// screen) showing the surface through the palette, integer-scaled into the window's own
// pixel surface; the keyboard, a real-time clock paced to 60 Hz, the mode dialog.
#pragma once

#include "platform/backend.h"

#include <SDL.h>

#include <string>
#include <vector>

class SdlBackend final : public Backend {
  public:
    bool open(const char* applicationName) override;
    bool chooseMode(const DriverOptions& options, ModeInfo* mode, int* windowed) override;
    bool setMode(const ModeInfo& mode, int windowed) override;
    void present(const Surface& surface, const PaletteEntry* palette) override;
    uint64_t nowMicros() override;
    void waitMicros(uint64_t micros) override;
    void pumpEvents() override;
    void handleWindowRequests() override;
    void answerCloseRequest() override;
    void showFatalError(const char* text) override;
    void close() override;
    // True in the browser build.
    bool runsFromBrowserFrames() override;
    bool frameDue() override;
    uint64_t picturesShown() const override { return picturesShown_; }
    uint64_t inputsSeen() const override { return inputsSeen_; }

    // A mode given on the command line skips the dialog.
    void setPresetMode(const ModeInfo& mode, int windowed);
    void setScale(int scale) { scale_ = scale; }
    // No dialog: 640x480 in a window at the last chosen scale and depth from the
    // settings file (the editor's test-play starts the game so).
    void useLastChoice() { lastChoiceOnly_ = true; }
    // Where the mode dialog reads its last choice from and keeps the new one.
    void setSettingsFile(const std::string& path) { settingsFile_ = path; }

  private:
    // Window coordinates to surface coordinates; false outside the shown surface.
    bool toSurface(int wx, int wy, int surfaceW, int surfaceH, int* sx, int* sy) const;
    // A tap at window point (wx, wy) on the picture goes to the game as a tap.
    void tapOnPicture(int wx, int wy);
    bool ensureWindow(int width, int height);
    // "Are you sure you want to quit?"; the game's clock stands still while it is open,
    // and a quit signal ends the question (true: quit).
    bool askWhetherToQuit();
    // Window size and border for the current mode: the mode times the scale in a window,
    // the whole display without a border in full screen. Needs no window manager.
    void placeWindow();
    void showSurface(const Surface& surface, const PaletteEntry* palette);
    // True when the surface, the palette and the window are as last shown.
    bool unchangedSinceShown(const Surface& surface, const PaletteEntry* palette, int outW,
                             int outH) const;
    void pace();
    // The system's clock since open, in microseconds.
    uint64_t realMicros() const;
    // In the browser the game's clock moves in whole frames: a pass runs at a 1/60 s
    // boundary of the real clock (plus a pass's 100 us, as in the headless back end) and
    // presenting moves it to the next boundary, so that times and keys meet the same
    // frames as in a headless run.
    uint64_t frameClock_ = 0;
    uint64_t lastPassBoundary_ = 0;
    bool passRan_ = false;
    uint64_t heldMicros_ = 0; // time the page was away, not counted on the game's clock
    uint64_t picturesShown_ = 0, inputsSeen_ = 0;
    void holdWhileAway();
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleEvent(const SDL_Event& e);
    // Controllers plugged in or out, their buttons and axes onto the pad's keys.
    void handleController(const SDL_Event& e);
    SDL_GameController* controllers_[4] = {};

    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr; // the surface at 1x in the window surface's format
    int modeWidth_ = 0, modeHeight_ = 0;
    // What was shown last, so that an unchanged frame is not shown again.
    std::vector<uint8_t> shownPixels_;
    PaletteEntry shownPalette_[256] = {};
    int shownOutW_ = 0, shownOutH_ = 0;
    bool redraw_ = true; // exposed or resized: show the next frame whatever it holds
    // Frame times for the benchmark (TOBRALUX_FRAME_TIMES=FILE): the last frames' ends.
    static constexpr int FRAME_TIME_SLOTS = 4096;
    uint64_t frameEnds_[FRAME_TIME_SLOTS] = {};
    uint64_t frameCount_ = 0;
    const char* frameTimesFile_ = nullptr;
    const char* title_ = "";
    std::string settingsFile_;
    uint64_t counterStart_ = 0;
    uint64_t counterFrequency_ = 1;
    uint64_t nextFrameMicros_ = 0;
    bool presetGiven_ = false;
    bool lastChoiceOnly_ = false;
    ModeInfo preset_;
    int presetWindowed_ = 1;
    int scale_ = 1;
    bool scaleNoted_ = false; // the scale that does not fit is said once
    bool windowed_ = true;
    bool pendingClose_ = false;
    bool pendingModeSwitch_ = false;
    bool pendingSuspend_ = false;
    SDL_Rect lastDest_{0, 0, 0, 0}; // where the surface was last shown in the window
    // Mouse clicks while the mode dialog runs.
    bool clicked_ = false;
    int clickX_ = 0;
    int clickY_ = 0;
};

SdlBackend& sdlBackend();
