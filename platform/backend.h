// What differs per back end: the display, presenting, the clock, input and dialogs.
// The framework calls one back end through this seam once per operation, never per
// pixel.
#pragma once

#include "platform/framework.h"
#include "platform/surface.h"

#include <cstdint>

class Backend {
  public:
    virtual ~Backend() = default;

    // False (after setLastError) when the display cannot be opened.
    virtual bool open(const char* applicationName) = 0;
    // The mode dialog; false when the user quit.
    virtual bool chooseMode(const DriverOptions& options, ModeInfo* mode, int* windowed) = 0;
    virtual bool setMode(const ModeInfo& mode, int windowed) = 0;
    // Shows the surface through the palette, then paces to the next 1/60 s.
    virtual void present(const Surface& surface, const PaletteEntry* palette) = 0;
    virtual uint64_t nowMicros() = 0;
    // A busy wait: input is collected into the queue, nothing reaches the game.
    virtual void waitMicros(uint64_t micros) = 0;
    // Takes the OS's pending input into the key table and event queue.
    virtual void pumpEvents() = 0;
    // Window requests collected since the last pass (close, mode switch, suspend),
    // handled between passes where the game may be called back.
    virtual void handleWindowRequests() = 0;
    // Only the close button's request, asked now: for waits too long to leave it to the
    // next pass. Nothing of the game is called back.
    virtual void answerCloseRequest() = 0;
    virtual void showFatalError(const char* text) = 0;
    // Restores the display after the loop.
    virtual void close() = 0;
    // In the browser: the page's frames run the loop (present then does not pace), and
    // a frame runs a pass only once a new 1/60 s of the game's clock has begun.
    virtual bool runsFromBrowserFrames() { return false; }
    virtual bool frameDue() { return true; }
    // How many new pictures were shown and how many input events came in so far: the
    // browser's frames slow down while neither changes (nothing to show, nobody there).
    virtual uint64_t picturesShown() const { return 0; }
    virtual uint64_t inputsSeen() const { return 0; }
};

// The back end in use; main installs one (none installed is a fatal error).
Backend& activeBackend();
void useBackend(Backend* backend);
