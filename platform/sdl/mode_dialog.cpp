// The framework's mode dialog: resolution, colour depth, "Start windowed",
// "2x2 stretch", "Start Game" and "Quit", by keyboard or mouse.
#include "platform/keyboard.h"
#include "platform/mode_list.h"
#include "platform/sdl/builtin_font.h"
#include "platform/sdl/sdl_backend.h"

#include "platform/quit_signal.h"
#include "platform/settings.h"

#include <algorithm>
#include <cstdio>

namespace {

// Pixel layout of the dialog's own 560x400 surface, shared by drawDialog and the click tests in
// chooseMode, so moving a value moves both picture and hit area. The list's 12 rows of 20 end at y
// 84 + 240 = 324, just above the buttons at 330.
constexpr int DIALOG_W = 560;
constexpr int DIALOG_H = 400;
constexpr int ROW_H = 20;
constexpr int LIST_X = 20, LIST_Y = 84, LIST_W = 250, LIST_ROWS = 12;
constexpr int DEPTH_X = 300, DEPTH_Y = 84;
constexpr int CHECK_X = 300, CHECK_Y = 200;
constexpr int BUTTON_Y = 330, BUTTON_H = 32;
constexpr int START_X = 300, START_W = 140;
constexpr int QUIT_X = 452, QUIT_W = 88;

enum : int { BG = 0, TEXT = 1, SELECTED = 2, PANEL = 3, BORDER = 4, ACCENT = 5 };

void dialogPalette(PaletteEntry* p) {
    p[BG] = {40, 24, 20, 0};
    p[TEXT] = {230, 230, 230, 0};
    p[SELECTED] = {170, 100, 60, 0};
    p[PANEL] = {62, 42, 34, 0};
    p[BORDER] = {170, 140, 120, 0};
    p[ACCENT] = {80, 210, 250, 0};
}

// r and b lie just outside the box, hence the - 1. The current colour is left at BORDER, so
// callers set their own again before drawing on.
void frame(int l, int t, int r, int b) {
    setColour(BORDER);
    drawLine(l, t, r - 1, t);
    drawLine(l, b - 1, r - 1, b - 1);
    drawLine(l, t, l, b - 1);
    drawLine(r - 1, t, r - 1, b - 1);
}

bool inside(int x, int y, int l, int t, int w, int h) {
    return x >= l && y >= t && x < l + w && y < t + h;
}

// mode and depth are indices into modes and depths, not pixel or bit values.
struct DialogState {
    std::vector<Resolution> modes;
    std::vector<int> depths;
    int mode = 0;
    int depth = 0;
    int top = 0; // first list row shown
    bool windowed = true;
    bool stretch = false;
    Resolution desktop{0, 0}; // the desktop's usable size, 0 when unknown
};

// The largest whole scale at which a w x h picture fits the desktop, at least 1.
int fitScale(const DialogState& d, int w, int h) {
    // A 1920x1040 desktop holds 640x480 three times across but twice down, so the result is 2. The
    // clamp turns 0, for a picture larger than the desktop, into 1 and stops at 8.
    if (d.desktop.width <= 0 || w <= 0 || h <= 0) return 1;
    return std::clamp(std::min(d.desktop.width / w, d.desktop.height / h), 1, 8);
}

// The stretch the dialog offers for the chosen mode: the largest whole scale that
// fits, at least 2.
int stretchScale(const DialogState& d) {
    if (d.modes.empty()) return 2;
    const Resolution& m = d.modes[static_cast<size_t>(d.mode)];
    // The offer is 2 even where only 1 fits; placeWindow then shrinks the window's scale to the
    // desktop.
    return std::max(2, fitScale(d, m.width, m.height));
}

Resolution usableDesktop() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0};
    return {usable.w, usable.h};
}

void drawDialog(const DialogState& d) {
    setColour(BG);
    fillRectangle(0, 0, DIALOG_W, DIALOG_H);
    setColour(ACCENT);
    drawBuiltinText((DIALOG_W - builtinTextWidth("TOBRALUX", 3)) / 2, 14, "TOBRALUX", 3);
    setColour(TEXT);
    drawBuiltinText((DIALOG_W - builtinTextWidth("Choose a display mode", 1)) / 2, 44,
                    "Choose a display mode", 1);
    drawBuiltinText(LIST_X, LIST_Y - 18, "Resolution", 2);
    setColour(PANEL);
    fillRectangle(LIST_X, LIST_Y, LIST_X + LIST_W, LIST_Y + LIST_ROWS * ROW_H);
    frame(LIST_X, LIST_Y, LIST_X + LIST_W, LIST_Y + LIST_ROWS * ROW_H);
    char text[64];
    for (int row = 0; row < LIST_ROWS && d.top + row < static_cast<int>(d.modes.size()); ++row) {
        const int i = d.top + row;
        const int y = LIST_Y + row * ROW_H;
        if (i == d.mode) {
            setColour(SELECTED);
            fillRectangle(LIST_X + 1, y + 1, LIST_X + LIST_W - 1, y + ROW_H - 1);
        }
        std::snprintf(text, sizeof text, "%dx%d", d.modes[i].width, d.modes[i].height);
        setColour(TEXT);
        drawBuiltinText(LIST_X + 10, y + 3, text, 2);
    }
    // Why the list is short: every screen is made for 640x480, the stretch enlarges it.
    setColour(BORDER);
    // These lines start at y 278, 292 and 306, within the list's panel, so only the first nine
    // rows stay clear of them.
    const char* const why[] = {"Every screen is laid out", "for 640x480. The stretch",
                               "makes the window larger."};
    for (int line = 0; line < 3; ++line)
        drawBuiltinText(LIST_X + 10, LIST_Y + LIST_ROWS * ROW_H - 46 + line * 14, why[line], 1);
    setColour(TEXT);
    drawBuiltinText(DEPTH_X, DEPTH_Y - 18, "Colour depth", 2);
    for (size_t i = 0; i < d.depths.size(); ++i) {
        const int y = DEPTH_Y + static_cast<int>(i) * ROW_H;
        std::snprintf(text, sizeof text, "(%c) %d bits", static_cast<int>(i) == d.depth ? '*' : ' ',
                      d.depths[i]);
        setColour(static_cast<int>(i) == d.depth ? ACCENT : TEXT);
        drawBuiltinText(DEPTH_X, y + 3, text, 2);
    }
    setColour(TEXT);
    std::snprintf(text, sizeof text, "[%c] Start windowed", d.windowed ? 'x' : ' ');
    drawBuiltinText(CHECK_X, CHECK_Y + 3, text, 2);
    const int stretch = stretchScale(d);
    std::snprintf(text, sizeof text, "[%c] %dx%d stretch", d.stretch ? 'x' : ' ', stretch, stretch);
    drawBuiltinText(CHECK_X, CHECK_Y + ROW_H + 3, text, 2);
    setColour(SELECTED);
    fillRectangle(START_X, BUTTON_Y, START_X + START_W, BUTTON_Y + BUTTON_H);
    setColour(PANEL);
    fillRectangle(QUIT_X, BUTTON_Y, QUIT_X + QUIT_W, BUTTON_Y + BUTTON_H);
    frame(START_X, BUTTON_Y, START_X + START_W, BUTTON_Y + BUTTON_H);
    frame(QUIT_X, BUTTON_Y, QUIT_X + QUIT_W, BUTTON_Y + BUTTON_H);
    setColour(TEXT);
    drawBuiltinText(START_X + (START_W - builtinTextWidth("Start Game", 2)) / 2, BUTTON_Y + 9,
                    "Start Game", 2);
    drawBuiltinText(QUIT_X + (QUIT_W - builtinTextWidth("Quit", 2)) / 2, BUTTON_Y + 9, "Quit", 2);
    setColour(BORDER);
    drawBuiltinText(LIST_X, DIALOG_H - 22,
                    "Left/Right: depth  W: window  S: stretch  Enter: start  Esc: quit", 1);
}

// Scrolls by the least that shows the selected row: with top 0, selecting row 12 gives top 1, so
// rows 1 to 12 are shown.
void keepInView(DialogState* d) {
    if (d->mode < d->top) d->top = d->mode;
    if (d->mode >= d->top + LIST_ROWS) d->top = d->mode - LIST_ROWS + 1;
}

} // namespace

// Settles the mode in one of three ways: the preset from setPresetMode, the saved choice without a
// dialog, or the dialog itself. False means the player quit or no window could be made; mode and
// windowed are then untouched.
bool SdlBackend::chooseMode(const DriverOptions& options, ModeInfo* mode, int* windowed) {
    if (presetGiven_) {
        *mode = preset_;
        *windowed = presetWindowed_;
        return true;
    }
    if (lastChoiceOnly_) {
        // The resolution is fixed and the start windowed here; only depth and scale come from the
        // saved choice. A saved depth other than 16, 24 or 32 becomes 8.
        Settings settings;
        std::string problem;
        loadSettings(settingsFile_, &settings, &problem); // a broken file was said at start-up
        const DisplayChoice& last = settings.display;
        const bool depthOffered = last.depth == 16 || last.depth == 24 || last.depth == 32;
        *mode = ModeInfo{0, GAME_RESOLUTION.width, GAME_RESOLUTION.height,
                         last.given && depthOffered ? last.depth : 8};
        *windowed = 1;
        // A scale of 2 or more that is already set wins over the saved one. first serves only to
        // hand the desktop's size to fitScale.
        if (scale_ < 2) {
            DialogState first;
            first.desktop = usableDesktop();
            scale_ =
                last.given ? last.scale : fitScale(first, mode->xResolution, mode->yResolution);
        }
        return true;
    }
    DialogState d;
    // Both lists must hold at least one entry: the arrow keys take remainders by their sizes.
    d.modes = modeResolutions();
    d.depths = modeDepths(options);
    d.windowed = *windowed != 0;
    d.stretch = scale_ >= 2;
    d.desktop = usableDesktop();
    // The last choice from the settings file, else 640x480.
    Settings settings;
    std::string problem;
    // A broken file was said at start-up; its display choice is not used.
    loadSettings(settingsFile_, &settings, &problem);
    const DisplayChoice& last = settings.display;
    const int wantW = last.given ? last.width : 640, wantH = last.given ? last.height : 480;
    // Without a match the index stays 0, the first entry; the depth search below behaves alike.
    for (size_t i = 0; i < d.modes.size(); ++i)
        if (d.modes[i].width == wantW && d.modes[i].height == wantH) d.mode = static_cast<int>(i);
    if (last.given) {
        for (size_t i = 0; i < d.depths.size(); ++i)
            if (d.depths[i] == last.depth) d.depth = static_cast<int>(i);
        d.windowed = last.windowed;
        d.stretch = last.scale >= 2;
    } else if (scale_ < 2) {
        // First start: 640x480 in a window as large as whole pixels allow.
        d.stretch = stretchScale(d) >= 2 && fitScale(d, 640, 480) >= 2;
    }
    keepInView(&d);
    if (!ensureWindow(DIALOG_W, DIALOG_H)) return false;
    // ensureWindow leaves the size of an existing window alone, so it is set here too.
    SDL_SetWindowSize(window_, DIALOG_W, DIALOG_H);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window_);
    displaySurface.resize(DIALOG_W, DIALOG_H);
    PaletteEntry palette[256] = {};
    dialogPalette(palette);

    int result = -1; // 1 start, 0 quit
    resetKeyboard();
    useKeyBindings(false); // the dialog's keys are the keys as labelled
    while (result < 0) {
        pumpEvents();
        // A close request or quit signal counts as Quit without a question. Clearing the flag
        // keeps answerCloseRequest from acting on it later.
        if (pendingClose_ || quitSignalled()) {
            pendingClose_ = false;
            result = 0;
        }
        // Alt+Enter, the maximise box or a lost focus may have set these in pumpEvents; left
        // standing, handleWindowRequests would act on them once the game runs.
        pendingModeSwitch_ = false;
        pendingSuspend_ = false;
        InputEvent e;
        const int n = static_cast<int>(d.modes.size());
        const int depthCount = static_cast<int>(d.depths.size());
        // The queue is drained even after a decision, so the last one in a pass counts: Enter
        // followed by Esc quits. Repeats count too, so a held arrow keeps moving.
        while (takeEvent(&e)) {
            if (e.type != EVENT_KEY_DOWN && e.type != EVENT_KEY_REPEAT) continue;
            switch (e.scanCode) {
            case scan::UP:
                // Adding n - 1 instead of subtracting 1 keeps the value from going negative: with
                // n 5, row 0 wraps to 4.
                d.mode = (d.mode + n - 1) % n;
                break;
            case scan::DOWN:
                d.mode = (d.mode + 1) % n;
                break;
            case scan::LEFT:
                d.depth = (d.depth + depthCount - 1) % depthCount;
                break;
            case scan::RIGHT:
                d.depth = (d.depth + 1) % depthCount;
                break;
            case scan::W:
                d.windowed = !d.windowed;
                break;
            case scan::S:
                d.stretch = !d.stretch;
                break;
            case scan::ENTER:
                result = 1;
                break;
            case scan::ESCAPE:
                result = 0;
                break;
            default:
                break;
            }
        }
        int x = 0, y = 0;
        if (clicked_ && toSurface(clickX_, clickY_, DIALOG_W, DIALOG_H, &x, &y)) {
            if (inside(x, y, LIST_X, LIST_Y, LIST_W, LIST_ROWS * ROW_H)) {
                // A click at y 130 gives (130 - 84) / 20 = 2, the third row shown. Blank rows past
                // the end of the list are ignored.
                const int i = d.top + (y - LIST_Y) / ROW_H;
                if (i < n) d.mode = i;
            } else if (inside(x, y, DEPTH_X, DEPTH_Y, 240, depthCount * ROW_H)) {
                d.depth = (y - DEPTH_Y) / ROW_H;
            } else if (inside(x, y, CHECK_X, CHECK_Y, 240, ROW_H)) {
                d.windowed = !d.windowed;
            } else if (inside(x, y, CHECK_X, CHECK_Y + ROW_H, 240, ROW_H)) {
                d.stretch = !d.stretch;
            } else if (inside(x, y, START_X, BUTTON_Y, START_W, BUTTON_H)) {
                result = 1;
            } else if (inside(x, y, QUIT_X, BUTTON_Y, QUIT_W, BUTTON_H)) {
                result = 0;
            }
        }
        // Cleared even when it hit nothing, so a click acts in one pass only.
        clicked_ = false;
        keepInView(&d);
        drawDialog(d);
        showSurface(displaySurface, palette);
        SDL_Delay(16);
    }
    resetKeyboard();
    // Both outcomes pass here before returning, or the game's key bindings would stay off.
    useKeyBindings(true);
    if (result == 0) return false;
    mode->modeNumber = d.mode;
    mode->xResolution = d.modes[d.mode].width;
    mode->yResolution = d.modes[d.mode].height;
    mode->bitsPerPixel = d.depths[d.depth];
    *windowed = d.windowed ? 1 : 0;
    // A ticked stretch keeps a scale of 2 or more set earlier, else takes the one offered for the
    // chosen mode; unticked gives 1.
    scale_ = d.stretch ? (scale_ >= 2 ? scale_ : stretchScale(d)) : 1;
    if (!settingsFile_.empty()) {
        // Only the display part is replaced; the other settings go back as loaded. A failed save
        // is reported but the game still starts.
        settings.display = {
            true, mode->xResolution, mode->yResolution, mode->bitsPerPixel, d.windowed, scale_};
        if (!saveSettings(settingsFile_, settings, &problem))
            std::fprintf(stderr, "tobralux: the settings cannot be kept: %s\n", problem.c_str());
    }
    return true;
}
