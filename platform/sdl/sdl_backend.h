// The SDL2 back end: a window (or desktop full screen) showing the surface through
// the palette, the keyboard, a real-time clock paced to 60 Hz, the mode dialog.
#pragma once

#include "platform/backend.h"

#include <SDL.h>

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
    void showFatalError(const char* text) override;
    void close() override;

    // A mode given on the command line skips the dialog.
    void setPresetMode(const ModeInfo& mode, int windowed);
    void setScale(int scale) { scale_ = scale; }

  private:
    // Window coordinates to surface coordinates; false outside the shown surface.
    bool toSurface(int wx, int wy, int surfaceW, int surfaceH, int* sx, int* sy) const;
    bool ensureWindow(int width, int height);
    void showSurface(const Surface& surface, const PaletteEntry* palette);
    void pace();
    void holdWhileAway();
    void handleKey(const SDL_KeyboardEvent& key, bool down);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::vector<uint32_t> converted_;
    const char* title_ = "";
    bool vsync60_ = false;
    uint64_t counterStart_ = 0;
    uint64_t counterFrequency_ = 1;
    uint64_t nextFrameMicros_ = 0;
    uint64_t lastPresentMicros_ = 0;
    bool presetGiven_ = false;
    ModeInfo preset_;
    int presetWindowed_ = 1;
    int scale_ = 1;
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
