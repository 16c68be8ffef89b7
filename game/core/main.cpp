// Program entry: takes the platform's options, picks the back end, then runs the game.
#include "game/core/data_folder.h"
#include "game/core/game_flow.h"
#include "game/core/game_screens.h"
#include "game/core/player.h"
#include "game/core/progress.h"
#include "game/core/pupil_name.h"
#include "game/core/quiz_start.h"
#include "game/core/run.h"
#include "game/core/sound.h"
#include "game/core/startup.h"
#include "game/core/state_file.h"
#include "game/levels/level_list.h"
#include "game/screens/highscores.h"
#include "game/screens/quiz_making.h"
#include "game/screens/quiz_results.h"
#include "platform/backend.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/null_audio.h"
#include "platform/mode_list.h"
#include "platform/options.h"
#include "platform/quit_signal.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings.h"
#include "quiz/quiz_text.h"
#include "quiz/results_file.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 strings everywhere (on Windows the programs' code page is UTF-8).
std::string absolute(const std::string& utf8) {
    return utf8OfPath(fs::absolute(pathOfUtf8(utf8)));
}

constexpr const char* VERSION = "tobralux 0.1.0";
constexpr int EXIT_USAGE = 2;

// Without --data: the data folder found from the working directory or the program's
// folder; installed data keeps the user's table in the user's own folder.
bool useFoundData() {
    char* base = SDL_GetBasePath();
    const std::string programFolder = base != nullptr ? base : "";
    SDL_free(base);
    DataFolder found;
    std::string message;
    if (!findDataFolder(programFolder, TOBRALUX_DATA_FROM_BIN, &found, &message)) {
        std::fprintf(stderr, "tobralux: %s\n", message.c_str());
        return false;
    }
    std::error_code ec;
    fs::current_path(pathOfUtf8(found.path), ec);
    if (ec) {
        std::fprintf(stderr, "tobralux: %s: %s\n", found.path.c_str(), ec.message().c_str());
        return false;
    }
    if (found.source == DataSource::Installed) {
        std::string problem;
        const std::string table = userHighscoreFile(HIGHSCORE_FILE, found.path, &problem);
        if (table.empty())
            std::fprintf(stderr, "tobralux: %s; highscores are not kept\n", problem.c_str());
        setHighscoreFile(table);
    }
    return true;
}

// --list-packs: the packs in the user's packs folder with their number of levels.
int listPacks() {
    const std::string folder = userPacksFolder();
    const std::vector<std::string> packs = userPackFolders();
    for (const std::string& pack : packs) {
        const std::string list = pack + "/" + LEVEL_LIST_FILE;
        std::printf("%-24s %3d levels  %s\n", utf8OfPath(pathOfUtf8(pack).filename()).c_str(),
                    countLevels(list.c_str()), pack.c_str());
    }
    if (packs.empty())
        std::printf("no level packs in %s (make one with tobralux-quiz)\n",
                    folder.empty() ? "the user's data folder" : folder.c_str());
    return 0;
}

// For the tests of saving: TOBRALUX_SIGNAL_DURING_SAVE=STEP raises SIGTERM at that step
// of every atomic save (1 temporary made, 2 written, 3 synced, 4 renamed, 5 folder
// synced), so that a quit signal meets a save on every run.
int signalDuringSaveStep = 0;
void raiseAtSaveStep(int step) {
    if (step == signalDuringSaveStep) std::raise(SIGTERM);
}

// The player's keys and pause setting from the settings file; what is not understood
// is said once here.
void applySettings(const PlatformOptions& options, const std::string& pupil) {
    Settings settings;
    std::string problem;
    if (!loadSettings(settingsFile(), &settings, &problem))
        std::fprintf(stderr, "tobralux: %s; the settings are ignored\n", problem.c_str());
    for (const std::string& note : settings.notes)
        std::fprintf(stderr, "tobralux: %s\n", note.c_str());
    bindKeys(settings.keys.data(), static_cast<int>(settings.keys.size()));
    setPauseOnFocusLoss(settings.pauseOnFocusLoss);
    setQuarterTurns(settings.quarterTurns);
    setSoundLevel(settings.soundVolume, settings.soundMuted);
    // Quiz results name the device by an id made once (never a host or user name).
    std::string device = settings.deviceId;
    if (device.empty()) {
        device = randomId();
        if (!settingsFile().empty() && !saveDeviceId(settingsFile(), device, &problem))
            std::fprintf(stderr, "tobralux: %s; the device's id is not kept\n", problem.c_str());
    }
    setResultsDevice(device);
    // A window asks a quiz run's pupil for the name; a headless run only when asked, so
    // that the scripts written before stay valid.
    setPupilNamePolicy(!options.headless || options.askName, pupil, settings.pupilNames);
    // Likewise the level reached, which adds WEITER to the menu.
    setProgressKept(!options.headless || options.progress);
}

// The question file's problems in a message box (the first three, in German where the
// file's text is at fault; else the reason as it was said).
void showQuizProblems(const std::string& path, const std::string& problem) {
    const std::string name = utf8OfPath(pathOfUtf8(path).filename());
    std::string text = "Die Fragen-Datei „" + name + "“ kann nicht gespielt werden:\n\n";
    std::string bytes, unread;
    std::vector<std::string> said;
    if (readFileBounded(path, MAX_QUIZ_BYTES, &bytes, &unread))
        said = readQuiz(bytes, name, MessageLanguage::German).errors;
    if (said.empty()) said.push_back(problem);
    for (size_t i = 0; i < said.size() && i < 3; ++i) text += said[i] + "\n";
    if (said.size() > 3) text += "… und " + std::to_string(said.size() - 3) + " weitere\n";
    text += "\nDie Datei in einem Texteditor berichtigen und erneut öffnen.";
    // X11's message box draws Latin-1 only: the German quotes and the arrow in plain signs.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"„", "\""}, {"“", "\""}, {"→", "->"}})
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tobralux: Fragen-Datei", text.c_str(), nullptr);
}

// What the game starts with: the pack to play (or the quiz file to make it from) and
// whether the how-to page is offered.
struct Starting {
    std::string quizPath, quizGiven; // absolute, and as given (which names the quiz)
    std::string pack;
    bool headless = false, howTo = true;
    int levelFrom = 0;
} starting;

int quizRefused(const std::string& problem) {
    std::fprintf(stderr, "tobralux: --quiz %s\n", problem.c_str());
    // A double-clicked file has no terminal: the problems in a window, in German.
    if (!starting.headless) showQuizProblems(starting.quizPath, problem);
    return 1;
}

// The run of the starting pack (or of the game's own levels) made current.
bool startRun() {
    Run run = ownLevelsRun(highscoreFile());
    if (!starting.pack.empty()) {
        std::string problem;
        if (!packRun(starting.pack, quizIdentityOf(starting.quizGiven, starting.pack), &run,
                     &problem)) {
            std::fprintf(stderr, "tobralux: --pack %s\n", problem.c_str());
            return false;
        }
    }
    setStartingRun(run);
    offerHowTo(starting.howTo);
    useRun(run);
    if (starting.levelFrom > 0) {
        const int count = countLevels(levelListPath().c_str());
        if (starting.levelFrom > count) {
            std::fprintf(stderr, "tobralux: --level-from %d: %s has %d level%s\n",
                         starting.levelFrom, levelListPath().c_str(), count, count == 1 ? "" : "s");
            return false;
        }
        setLevelFrom(starting.levelFrom);
    }
    offerInstalledPacks();
    return true;
}

// In the window: the quiz's mazes made with their count on screen, then its run.
bool makeQuizThenStart() {
    std::string problem;
    // A picture every 50 ms at most: presenting each of hundreds of mazes would cost more
    // than making them.
    auto shown = std::chrono::steady_clock::time_point();
    starting.pack = packForQuiz(starting.quizPath, &problem, [&shown](size_t done, size_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (done == total || now - shown >= std::chrono::milliseconds(50)) {
            showQuizMaking(done, total);
            shown = now;
        }
        return !quitSignalled();
    });
    if (starting.pack.empty()) {
        quizRefused(problem);
        return false;
    }
    return startRun();
}

} // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // Emscripten starts with a umask of 0777: files would be made unreadable.
    ::umask(022);
#endif
    installQuitSignals();
    if (const char* step = std::getenv("TOBRALUX_SIGNAL_DURING_SAVE")) {
        signalDuringSaveStep = std::atoi(step);
        setAtomicWriteHook(raiseAtSaveStep);
    }
    PlatformOptions options;
    std::string error;
    if (!parsePlatformOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "tobralux: %s\n\n%s", error.c_str(), platformUsage());
        return EXIT_USAGE;
    }
    if (options.help) {
        std::fputs(platformUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(VERSION);
        return 0;
    }
    if (!options.headless && (!options.scriptPath.empty() || !options.soundLogPath.empty())) {
        std::fprintf(stderr, "tobralux: --script and --sound-log need --headless\n\n%s",
                     platformUsage());
        return EXIT_USAGE;
    }
    const int windowed = options.fullscreen ? 0 : 1;
    if (options.modeGiven && !showsScreensWhole(options.mode.xResolution, options.mode.yResolution))
        std::fprintf(stderr,
                     "tobralux: --mode %dx%d: the screens are laid out for %dx%d, at this size "
                     "parts are cut off or sit in a corner (a larger window: --scale)\n",
                     options.mode.xResolution, options.mode.yResolution, GAME_RESOLUTION.width,
                     GAME_RESOLUTION.height);
    if (options.headless) {
        HeadlessBackend& backend = headlessBackend();
        if (options.modeGiven)
            backend.setPresetMode(options.mode, windowed);
        else
            backend.setPresetMode(ModeInfo{0, 640, 480, 8}, windowed);
        std::vector<ScriptAction> actions;
        std::string text;
        if (!options.scriptPath.empty()) {
            std::string problem;
            if (!readFileBounded(options.scriptPath, MAX_SCRIPT_BYTES, &text, &problem)) {
                std::fprintf(stderr, "tobralux: %s: the script %s\n", options.scriptPath.c_str(),
                             problem.c_str());
                return EXIT_USAGE;
            }
        }
        if (!parseScript(text, options.scriptPath.empty() ? "(no script)" : options.scriptPath,
                         &actions, &error)) {
            std::fprintf(stderr, "tobralux: %s\n", error.c_str());
            return EXIT_USAGE;
        }
        // Files that the script writes are named relative to where the run started,
        // not to the data folder.
        for (ScriptAction& a : actions)
            if (!a.file.empty()) a.file = absolute(a.file);
        backend.setScript(std::move(actions));
        backend.setStateWriter(writeStateFile);
        backend.setQuitDeadline(true);
        useBackend(&backend);
        if (!options.soundLogPath.empty()) {
            const std::string log = absolute(options.soundLogPath);
            std::string problem;
            if (!nullAudio().setLog(log, &problem)) {
                std::fprintf(stderr, "tobralux: --sound-log %s: %s\n", log.c_str(),
                             problem.c_str());
                return EXIT_USAGE;
            }
        }
        useAudioDevice(&nullAudio());
    } else {
        SdlBackend& backend = sdlBackend();
        if (options.modeGiven) backend.setPresetMode(options.mode, windowed);
        backend.setScale(options.scale);
        backend.setSettingsFile(settingsFile());
        if (!options.modeGiven && !options.levelFile.empty()) backend.useLastChoice();
        useBackend(&backend);
        useAudioDevice(&sdlAudio());
    }
    if (options.listPacks) return listPacks();
    std::string pupil;
    if (options.nameGiven && !pupilNameOf(options.pupilName, &pupil)) {
        std::fprintf(stderr,
                     "tobralux: --name \"%s\": a name is 1 to %zu letters (A-Z with Ä Ö Ü ß), "
                     "digits, blanks or hyphens\n",
                     options.pupilName.c_str(), PUPIL_NAME_MAX);
        return EXIT_USAGE;
    }
    applySettings(options, pupil);
    // The pack's folder as given, before the data folder becomes the working directory.
    std::string pack = options.packDir.empty() ? std::string() : absolute(options.packDir);
    if (!options.quizPath.empty()) {
        starting.quizPath = absolute(options.quizPath);
        starting.headless = options.headless;
        std::string problem;
        // A file with mistakes is said before a window opens; in a window the mazes are
        // made once it is open, with their count on screen.
        if (!quizCanBeMade(starting.quizPath, &problem)) return quizRefused(problem);
        if (options.headless) {
            pack = packForQuiz(starting.quizPath, &problem);
            if (pack.empty()) return quizRefused(problem);
        }
    }
    if (!options.levelFile.empty()) setSingleLevel(absolute(options.levelFile));
    if (options.dataDir.empty() && !useFoundData()) return 1;
    if (!options.dataDir.empty()) {
        std::error_code ec;
        fs::current_path(pathOfUtf8(options.dataDir), ec);
        if (ec) {
            std::fprintf(stderr, "tobralux: --data %s: %s\n", options.dataDir.c_str(),
                         ec.message().c_str());
            return EXIT_USAGE;
        }
    }
    starting.pack = pack;
    starting.quizGiven = options.quizPath;
    starting.howTo = !options.headless || options.howTo;
    starting.levelFrom = options.levelFrom;
    if (options.levelFrom > 0 && !options.levelFile.empty()) {
        std::fprintf(stderr, "tobralux: --level-from and --level: one level alone has no others\n");
        return EXIT_USAGE;
    }
    if (!options.quizPath.empty() && !options.headless)
        setBeforeGame(makeQuizThenStart);
    else if (!startRun())
        return 1;
    const int code = runGame(argc, argv);
    // A script's screenshot or state file that could not be written fails the run.
    return code == 0 && options.headless && headlessBackend().outputFailed() ? EXIT_USAGE : code;
}
