// The headless back end: no window and no audio device, a virtual clock that only
// moves when the program waits or swaps, and an input script.
#pragma once

#include "platform/backend.h"
#include "platform/headless/script.h"

#include <string>
#include <vector>

// Writes the world state for the script's "state" action; false when it could not.
using StateWriter = bool (*)(const char* path);

class HeadlessBackend final : public Backend {
  public:
    bool open(const char* applicationName) override;
    bool chooseMode(const DriverOptions& options, ModeInfo* mode, int* windowed) override;
    bool setMode(const ModeInfo& mode, int windowed) override;
    void present(const Surface& surface, const PaletteEntry* palette) override;
    uint64_t nowMicros() override { return now_; }
    void waitMicros(uint64_t micros) override;
    void pumpEvents() override;
    void handleWindowRequests() override;
    void answerCloseRequest() override;
    void showFatalError(const char*) override {}
    void close() override {}

    // Set-up before the run.
    void setPresetMode(const ModeInfo& mode, int windowed);
    void setScript(std::vector<ScriptAction> actions);
    void setStateWriter(StateWriter writer) { stateWriter_ = writer; }
    // A run of the program: a pass that has not ended 600 virtual seconds after
    // "quit" ends the process (tests that wait on purpose leave this off).
    void setQuitDeadline(bool on) { quitDeadline_ = on; }
    // Whether a screenshot or state file of the script could not be written.
    bool outputFailed() const { return outputFailed_; }
    // Back to program start: clock 0, no script, nothing shown.
    void reset();

  private:
    void advanceTo(uint64_t target);
    void perform(const ScriptAction& action);

    uint64_t now_ = 0;
    ModeInfo preset_{0, 640, 480, 8};
    int presetWindowed_ = 1;
    std::vector<ScriptAction> actions_;
    size_t nextAction_ = 0;
    StateWriter stateWriter_ = nullptr;
    std::vector<uint8_t> shown_;
    PaletteEntry shownPalette_[256] = {};
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    int pendingModeSwitches_ = 0;
    bool pendingClose_ = false;
    std::vector<uint64_t> pendingSuspends_;
    uint64_t lastPumpMicros_ = UINT64_MAX;
    int passesWithoutTime_ = 0;
    bool quitSeen_ = false;
    bool quitDeadline_ = false;
    uint64_t quitMicros_ = 0;
    bool outputFailed_ = false;
};

HeadlessBackend& headlessBackend();

// Writes an 8-bit indexed PNG of the pixels with the palette; false with the reason in
// problem on failure.
bool writeIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const PaletteEntry* palette, std::string* problem);
