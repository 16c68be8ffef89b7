// Keys of the player's own, the game pad's mapping onto the same keys, and the
// settings file that holds them.
#include "platform/gamepad.h"
#include "platform/keyboard.h"
#include "platform/settings.h"
#include "platform/user_folders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<InputEvent> drain() {
    std::vector<InputEvent> events;
    for (InputEvent e; takeEvent(&e);) events.push_back(e);
    return events;
}

class Keys : public ::testing::Test {
  protected:
    void SetUp() override {
        bindKeys(nullptr, 0);
        resetKeyboard();
    }
    void TearDown() override {
        bindKeys(nullptr, 0);
        resetKeyboard();
    }
};

TEST_F(Keys, ABoundKeyDoesItsActionAndTakesItFromItsOwn) {
    const KeyBinding own[] = {{keyNamed("w"), scan::UP}, {keyNamed("s"), scan::DOWN}};
    bindKeys(own, 2);
    keyPressed(scan::W, 'w', false);
    EXPECT_EQ(keyIsDown(scan::UP), 1);
    EXPECT_EQ(keyIsDown(scan::W), 0);
    // The arrow still walks: two keys hold forward, letting one go keeps it held.
    keyPressed(scan::UP, 0, false);
    keyReleased(scan::W);
    EXPECT_EQ(keyIsDown(scan::UP), 1);
    keyReleased(scan::UP);
    EXPECT_EQ(keyIsDown(scan::UP), 0);
    drain();
    // 's' walks back now, so it no longer switches the monsters' look.
    keyPressed(scan::S, 's', false);
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].scanCode, scan::DOWN);
    EXPECT_EQ(events[0].charCode, 0);
    // The Pause key is P by default and gives its character.
    keyPressed(scan::PAUSE, 0, false);
    EXPECT_EQ(drain().at(0).charCode, 'p');
    // A repeat neither holds twice nor loses the key.
    keyPressed(scan::W, 'w', false);
    keyPressed(scan::W, 'w', true);
    keyReleased(scan::W);
    EXPECT_EQ(keyIsDown(scan::UP), 0);
}

TEST_F(Keys, KeyNamesBothWays) {
    for (const char* name : {"up", "esc", "pause", "lshift", "a", "m", "q", "z", "0", "9"}) {
        const int key = keyNamed(name);
        EXPECT_NE(key, 0) << name;
        EXPECT_STREQ(nameOfKey(key), name);
    }
    for (const char* name : {"", "A", "ctrl+x", "f13", "kaputt"}) EXPECT_EQ(keyNamed(name), 0);
    EXPECT_EQ(keyNamed("m"), scan::M);
}

// Each control holds the keys it stands for and queues their events, as the keyboard.
TEST_F(Keys, PadControlsHoldTheKeysTheyStandFor) {
    struct Case {
        PadButton button;
        std::vector<int> held;
        int charCode;
    };
    const Case cases[] = {
        {PadButton::A, {scan::ENTER}, 13},
        {PadButton::B, {scan::BACKSPACE}, 8},
        {PadButton::X, {scan::S}, 's'},
        {PadButton::Y, {scan::M}, 'm'},
        {PadButton::Back, {scan::ESCAPE}, 27},
        {PadButton::Start, {scan::P}, 'p'},
        {PadButton::LeftShoulder, {scan::ALT, scan::LEFT}, 0},
        {PadButton::RightShoulder, {scan::ALT, scan::RIGHT}, 0},
        {PadButton::DpadUp, {scan::UP}, 0},
        {PadButton::DpadLeft, {scan::LEFT}, 0},
    };
    for (const Case& c : cases) {
        resetKeyboard();
        padButtonChanged(c.button, true);
        for (int k : c.held) EXPECT_EQ(keyIsDown(k), 1) << k;
        const std::vector<InputEvent> events = drain();
        ASSERT_EQ(events.size(), c.held.size());
        EXPECT_EQ(events[0].type, EVENT_KEY_DOWN);
        EXPECT_EQ(events[0].charCode, c.charCode);
        padButtonChanged(c.button, false);
        for (int k : c.held) EXPECT_EQ(keyIsDown(k), 0) << k;
    }
    EXPECT_TRUE(padUsedLast());
    keyPressed(scan::UP, 0, false);
    EXPECT_FALSE(padUsedLast());
}

TEST_F(Keys, SticksHaveADeadZoneAndTheTriggerRuns) {
    struct Case {
        PadAxis axis;
        int value;
        int held; // 0: none of the axis's keys
    };
    const Case cases[] = {
        {PadAxis::LeftY, -32768, scan::UP},
        {PadAxis::LeftY, 32767, scan::DOWN},
        {PadAxis::LeftY, -7999, 0},
        {PadAxis::LeftX, -9000, scan::LEFT},
        {PadAxis::LeftX, 9000, scan::RIGHT},
        {PadAxis::LeftX, 8000, 0},
        {PadAxis::TriggerRight, 32767, scan::LEFT_SHIFT},
        {PadAxis::TriggerRight, 1000, 0},
    };
    for (const Case& c : cases) {
        resetKeyboard();
        padAxisChanged(c.axis, c.value);
        for (int k : {scan::UP, scan::DOWN, scan::LEFT, scan::RIGHT, scan::LEFT_SHIFT})
            EXPECT_EQ(keyIsDown(k), k == c.held ? 1 : 0) << c.value << " " << k;
        padAxisChanged(c.axis, 0);
        EXPECT_EQ(keyIsDown(c.held), 0);
    }
    // The d-pad and the stick both hold forward; one let go keeps it held.
    padButtonChanged(PadButton::DpadUp, true);
    padAxisChanged(PadAxis::LeftY, -20000);
    padButtonChanged(PadButton::DpadUp, false);
    EXPECT_EQ(keyIsDown(scan::UP), 1);
    releasePad();
    EXPECT_EQ(keyIsDown(scan::UP), 0);
}

using SettingsFile = FolderTest;

TEST_F(SettingsFile, KeysAndPauseAreReadAndWhatIsNotUnderstoodIsSaid) {
    writeFile("settings.ini", "[keys]\nforward = w, up\nturn_left = a\nback = nope\n"
                              "jump = space\n[game]\npause_on_focus_loss = 0\n");
    Settings s;
    std::string problem;
    ASSERT_TRUE(loadSettings("settings.ini", &s, &problem)) << problem;
    ASSERT_EQ(s.keys.size(), 3u);
    EXPECT_EQ(s.keys[0].key, scan::W);
    EXPECT_EQ(s.keys[0].gameKey, scan::UP);
    EXPECT_EQ(s.keys[1].key, scan::UP);
    EXPECT_EQ(s.keys[2].gameKey, scan::LEFT);
    EXPECT_FALSE(s.pauseOnFocusLoss);
    ASSERT_EQ(s.notes.size(), 2u);
    EXPECT_NE(s.notes[0].find("settings.ini:4: unknown key name 'nope' for back"),
              std::string::npos);
    EXPECT_NE(s.notes[1].find("settings.ini:5: unknown action 'jump'"), std::string::npos);
    Settings none;
    ASSERT_TRUE(loadSettings("missing.ini", &none, &problem));
    EXPECT_TRUE(none.pauseOnFocusLoss);
    EXPECT_TRUE(none.keys.empty());
}

// One bad line is named and skipped, the rest read (the display choice too); a comment
// may follow a value, as the README's example writes it.
TEST_F(SettingsFile, ABadLineIsSkippedAndTheRestKept) {
    writeFile("settings.ini", "[keys]\nforward w\nback = s        # the S key\n[display]\n"
                              "width = 800\nheight = six hundred\ndepth = 32\n[game\n"
                              "pause_on_focus_loss = 0\n");
    Settings s;
    std::string problem;
    ASSERT_TRUE(loadSettings("settings.ini", &s, &problem)) << problem;
    ASSERT_EQ(s.keys.size(), 1u);
    EXPECT_EQ(s.keys[0].key, scan::S);
    EXPECT_TRUE(s.display.given);
    EXPECT_EQ(s.display.width, 800);
    EXPECT_EQ(s.display.depth, 32);
    EXPECT_TRUE(s.pauseOnFocusLoss); // in the unreadable section: the default
    ASSERT_EQ(s.notes.size(), 3u);
    EXPECT_NE(s.notes[0].find("settings.ini:2: 'forward w' is not 'key = value'"),
              std::string::npos);
    EXPECT_NE(s.notes[1].find("settings.ini:6:"), std::string::npos);
    EXPECT_NE(s.notes[2].find("settings.ini:8: a section name"), std::string::npos);
}

// The mode dialog's save rewrites its own section and keeps the player's keys.
TEST_F(SettingsFile, SavingTheDisplayKeepsTheOtherSections) {
    writeFile("settings.ini", "# mine\n[keys]\nforward = w\n[display]\nwidth = 800\n"
                              "height = 600\n[game]\npause_on_focus_loss = 0\n");
    Settings s;
    s.display = {true, 1024, 768, 32, false, 2};
    std::string problem;
    ASSERT_TRUE(saveSettings("settings.ini", s, &problem)) << problem;
    ASSERT_TRUE(saveSettings("settings.ini", s, &problem)) << problem; // twice: no growth
    Settings back;
    ASSERT_TRUE(loadSettings("settings.ini", &back, &problem)) << problem;
    EXPECT_EQ(back.display.width, 1024);
    EXPECT_EQ(back.display.scale, 2);
    ASSERT_EQ(back.keys.size(), 1u);
    EXPECT_FALSE(back.pauseOnFocusLoss);
    const std::string text = readFile("settings.ini");
    EXPECT_EQ(text.find("[display]"), text.rfind("[display]"));
    EXPECT_NE(text.find("# mine"), std::string::npos);
    EXPECT_EQ(text.find("800"), std::string::npos);
}

// The device's id for quiz results: kept in [device] beside the other sections, read
// back as it was; one that is not 16 hex digits is said and left out.
TEST_F(SettingsFile, TheDeviceIdIsKeptBesideTheOtherSections) {
    writeFile("settings.ini", "[keys]\nforward = w\n[display]\nwidth = 800\nheight = 600\n");
    std::string problem;
    ASSERT_TRUE(saveDeviceId("settings.ini", "0123456789abcdef", &problem)) << problem;
    Settings back;
    ASSERT_TRUE(loadSettings("settings.ini", &back, &problem)) << problem;
    EXPECT_EQ(back.deviceId, "0123456789abcdef");
    EXPECT_EQ(back.display.width, 800);
    EXPECT_EQ(back.keys.size(), 1u);
    ASSERT_TRUE(saveSettings("settings.ini", back, &problem)) << problem;
    ASSERT_TRUE(loadSettings("settings.ini", &back, &problem)) << problem;
    EXPECT_EQ(back.deviceId, "0123456789abcdef"); // a display choice saved keeps it
    writeFile("settings.ini", "[device]\nid = HOSTNAME\n");
    ASSERT_TRUE(loadSettings("settings.ini", &back, &problem)) << problem;
    EXPECT_EQ(back.deviceId, "");
    ASSERT_EQ(back.notes.size(), 1u);
    EXPECT_NE(back.notes[0].find("device id"), std::string::npos) << back.notes[0];
}

// The volume and mute: kept in [sound] beside the other sections and read back; values
// outside 0..100 and 0/1 are said and leave the defaults.
TEST_F(SettingsFile, TheSoundLevelIsKeptAndABadOneIsSaid) {
    writeFile("settings.ini", "[keys]\nforward = w\n");
    std::string problem;
    ASSERT_TRUE(saveSoundSettings("settings.ini", 30, true, &problem)) << problem;
    Settings back;
    ASSERT_TRUE(loadSettings("settings.ini", &back, &problem)) << problem;
    EXPECT_EQ(back.soundVolume, 30);
    EXPECT_TRUE(back.soundMuted);
    EXPECT_EQ(back.keys.size(), 1u);
    writeFile("settings.ini", "[sound]\nvolume = 130\nmute = ja\n");
    ASSERT_TRUE(loadSettings("settings.ini", &back, &problem)) << problem;
    EXPECT_EQ(back.soundVolume, 100);
    EXPECT_FALSE(back.soundMuted);
    ASSERT_EQ(back.notes.size(), 2u);
    EXPECT_NE(back.notes[0].find("settings.ini:2: 'volume = 130'"), std::string::npos)
        << back.notes[0];
}

// Where the settings live: XDG_CONFIG_HOME when it is absolute, else under HOME when
// that is absolute; relative values are ignored, as the XDG rules say (a relative HOME
// would put the user's files into whatever folder the program runs in).
TEST(UserFolders, OnlyAbsoluteFoldersAreTaken) {
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {{"/x/config", "/home/jo", "/x/config/tobralux"},
                 {"config", "/home/jo", "/home/jo/.config/tobralux"},
                 {nullptr, "/home/jo", "/home/jo/.config/tobralux"},
                 {nullptr, "home", ""},
                 {"", "", ""},
                 {nullptr, nullptr, ""}};
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdgBefore = savedXdg ? savedXdg : "", homeBefore = savedHome ? savedHome : "";
    for (const auto& c : cases) {
        c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(userConfigFolder(), c.folder)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    savedXdg ? setenv("XDG_CONFIG_HOME", xdgBefore.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome ? setenv("HOME", homeBefore.c_str(), 1) : unsetenv("HOME");
}

} // namespace
