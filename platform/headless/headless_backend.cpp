#include "platform/headless/headless_backend.h"

#include "platform/framework.h"
#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t MICROS_PER_SECOND = 1000000;
constexpr uint64_t FRAMES_PER_SECOND = 60;
// A pass that neither waits nor swaps would never move the virtual clock; after this
// many such passes in a row the clock moves on by one frame, so a run always ends.
constexpr int MAX_PASSES_WITHOUT_TIME = 1000;
// After "quit", a pass that still has not ended this much virtual time later is cut off.
constexpr uint64_t PASS_MICROS = 100;
constexpr uint64_t QUIT_GRACE_MICROS = 600 * MICROS_PER_SECOND;

// The first 1/60 s boundary after t (boundary k lies at ceil(k * 10^6 / 60) us).
uint64_t nextFrameBoundary(uint64_t t) {
    const uint64_t k = t * FRAMES_PER_SECOND / MICROS_PER_SECOND + 1;
    uint64_t boundary = (k * MICROS_PER_SECOND + FRAMES_PER_SECOND - 1) / FRAMES_PER_SECOND;
    if (boundary <= t)
        boundary = ((k + 1) * MICROS_PER_SECOND + FRAMES_PER_SECOND - 1) / FRAMES_PER_SECOND;
    return boundary;
}

} // namespace

HeadlessBackend& headlessBackend() {
    static HeadlessBackend instance;
    return instance;
}

bool HeadlessBackend::open(const char*) {
    return true;
}

bool HeadlessBackend::chooseMode(const DriverOptions&, ModeInfo* mode, int* windowed) {
    *mode = preset_;
    *windowed = presetWindowed_;
    return true;
}

bool HeadlessBackend::setMode(const ModeInfo&, int) {
    return true;
}

void HeadlessBackend::setPresetMode(const ModeInfo& mode, int windowed) {
    preset_ = mode;
    presetWindowed_ = windowed;
}

void HeadlessBackend::setScript(std::vector<ScriptAction> actions) {
    actions_ = std::move(actions);
    nextAction_ = 0;
}

void HeadlessBackend::reset() {
    now_ = 0;
    actions_.clear();
    nextAction_ = 0;
    shown_.clear();
    shownWidth_ = shownHeight_ = 0;
    for (PaletteEntry& p : shownPalette_) p = {};
    pendingModeSwitches_ = 0;
    pendingClose_ = false;
    pendingSuspends_.clear();
    lastPumpMicros_ = UINT64_MAX;
    passesWithoutTime_ = 0;
    quitSeen_ = false;
    quitMicros_ = 0;
}

void HeadlessBackend::present(const Surface& surface, const PaletteEntry* palette) {
    shown_ = surface.pixels;
    shownWidth_ = surface.width;
    shownHeight_ = surface.height;
    std::memcpy(shownPalette_, palette, sizeof shownPalette_);
    advanceTo(nextFrameBoundary(now_));
}

void HeadlessBackend::waitMicros(uint64_t micros) {
    advanceTo(now_ + micros);
}

void HeadlessBackend::advanceTo(uint64_t target) {
    while (nextAction_ < actions_.size() && actions_[nextAction_].atMicros <= target) {
        const ScriptAction& action = actions_[nextAction_++];
        if (action.atMicros > now_) now_ = action.atMicros;
        perform(action);
    }
    if (target > now_) now_ = target;
    if (quitDeadline_ && quitSeen_ && now_ > quitMicros_ + QUIT_GRACE_MICROS) {
        std::fprintf(stderr, "tobralux: the pass after 'quit' did not end; stopping the run\n");
        std::exit(outputFailed_ ? 2 : 0);
    }
}

void HeadlessBackend::perform(const ScriptAction& action) {
    switch (action.verb) {
    case ScriptVerb::Down:
        keyPressed(action.scanCode,
                   charCodeFor(action.scanCode, keyIsDown(scan::LEFT_SHIFT) != 0, false), false);
        break;
    case ScriptVerb::PadDown:
    case ScriptVerb::PadUp:
        padButtonChanged(action.button, action.verb == ScriptVerb::PadDown);
        break;
    case ScriptVerb::PadAxis:
        padAxisChanged(action.axis, action.axisValue);
        break;
    case ScriptVerb::Up:
        keyReleased(action.scanCode);
        break;
    case ScriptVerb::Tap:
        tapAt(action.tapX, action.tapY);
        break;
    case ScriptVerb::Shot: {
        std::string problem;
        bool written;
        if (shown_.empty()) {
            // Nothing was shown yet: the screen is black.
            std::vector<uint8_t> black(static_cast<size_t>(preset_.xResolution) *
                                       preset_.yResolution);
            written = writeIndexedPng(action.file.c_str(), black.data(), preset_.xResolution,
                                      preset_.yResolution, shownPalette_, &problem);
        } else {
            written = writeIndexedPng(action.file.c_str(), shown_.data(), shownWidth_, shownHeight_,
                                      shownPalette_, &problem);
        }
        if (!written) {
            std::fprintf(stderr, "tobralux: the screenshot %s: %s\n", action.file.c_str(),
                         problem.c_str());
            outputFailed_ = true;
        }
        break;
    }
    case ScriptVerb::State:
        if (stateWriter_ != nullptr && !stateWriter_(action.file.c_str())) outputFailed_ = true;
        break;
    case ScriptVerb::ModeSwitch:
        ++pendingModeSwitches_;
        break;
    case ScriptVerb::Suspend:
        pendingSuspends_.push_back(action.suspendMicros);
        break;
    case ScriptVerb::Close:
        pendingClose_ = true;
        break;
    case ScriptVerb::Quit:
        requestExit();
        if (!quitSeen_) {
            quitSeen_ = true;
            quitMicros_ = now_;
        }
        break;
    }
}

void HeadlessBackend::pumpEvents() {
    if (now_ == lastPumpMicros_) {
        if (++passesWithoutTime_ > MAX_PASSES_WITHOUT_TIME) {
            passesWithoutTime_ = 0;
            advanceTo(nextFrameBoundary(now_));
        }
    } else {
        passesWithoutTime_ = 0;
    }
    // Every pass takes 100 us, as a real one takes some time: the first
    // logic pass after a level start sees time go by, as on a real machine.
    advanceTo(now_ + PASS_MICROS);
    lastPumpMicros_ = now_;
}

void HeadlessBackend::answerCloseRequest() {
    if (pendingClose_) {
        pendingClose_ = false;
        // The close button exists in a window only; the answer is Yes.
        if (currentWindowed() != 0) requestExit();
    }
}

void HeadlessBackend::handleWindowRequests() {
    answerCloseRequest();
    while (pendingModeSwitches_ > 0) {
        --pendingModeSwitches_;
        const int windowed = currentWindowed() != 0 ? 0 : 1;
        notifyModeSwitch(currentMode(), windowed);
    }
    while (!pendingSuspends_.empty()) {
        const uint64_t length = pendingSuspends_.front();
        pendingSuspends_.erase(pendingSuspends_.begin());
        setApplicationActive(false);
        notifySuspend(SUSPEND_AWAY);
        // The program is held while away; the clock keeps counting.
        advanceTo(now_ + length);
        notifySuspend(SUSPEND_RESTORED);
        setApplicationActive(true);
    }
}
