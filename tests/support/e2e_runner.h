// Runs the real game program headless in a temporary folder of the test's own:
// scripts in, exit code, output, state files and PNG shots out.
#pragma once

#include "support/temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// The title sequence ends after about 13.1 s of virtual time; the menu follows.
constexpr int MENU_MS = 14000;

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// The number after "key": in a state file; -99999 when the key is missing.
inline double field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return -99999;
    return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// The text of "key": "..." in a state file (without escapes); empty when missing.
inline std::string textField(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": \"");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 5;
    return json.substr(from, json.find('"', from) - from);
}

// "<ms> <action>\n"
inline std::string at(int ms, const std::string& action) {
    return std::to_string(ms) + " " + action + "\n";
}

// How often a sound log holds a call exactly ("play 4").
inline int countSoundCalls(const std::string& log, const std::string& call) {
    int n = 0;
    for (size_t at = log.find(" " + call + "\n"); at != std::string::npos;
         at = log.find(" " + call + "\n", at + 1))
        ++n;
    return n;
}

// An 8-bit PNG shot's palette indices.
struct Shot {
    SDL_Surface* s;
    explicit Shot(const std::string& png) : s(IMG_Load(png.c_str())) {}
    ~Shot() { SDL_FreeSurface(s); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    // Pixels of one palette index in [left, right) x [top, bottom).
    int count(int colour, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += at(x, y) == colour;
        return n;
    }
    int at(int x, int y) const {
        return s == nullptr ? -1 : static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x];
    }
};

class GameRun : public ::testing::Test {
  protected:
    fs::path file(const std::string& name) const { return dir_ / name; }
    std::string path(const std::string& name) const { return file(name).string(); }
    std::string output() const { return readFile(file("output.txt")); }

    // The program with these arguments (and environment words before it).
    // The user's settings come from the test's folder unless env names a folder.
    RunResult run(const std::string& args, const std::string& env = "") const {
        // The user's folders inside the test's own folder unless the test names them.
        std::string config = env.find("XDG_CONFIG_HOME=") == std::string::npos
                                 ? "XDG_CONFIG_HOME='" + path("config") + "' "
                                 : std::string();
        if (env.find("XDG_DATA_HOME=") == std::string::npos)
            config += "XDG_DATA_HOME='" + path("data-home") + "' ";
        const std::string command =
            config + env + " '" TOBRALUX_EXE "' " + args + " > '" + path("output.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.output = output();
        return r;
    }
    // A headless run of this script on the data folder, with more options if given.
    RunResult runScript(const std::string& script, const std::string& data = TOBRALUX_DATA,
                        const std::string& more = "") const {
        writeFile(file("script.txt"), script);
        return run("--headless --data '" + data + "' --script '" + path("script.txt") + "' " +
                   more);
    }
    // Links the game's pictures, fonts, models and sounds into the folder, so that a test
    // can put levels of its own beside them.
    void linkGameData() const {
        for (const char* sub : {"Font", "Grafik", "objekte", "Sounds"})
            fs::create_directory_symlink(fs::path(TOBRALUX_DATA) / sub, dir_ / sub);
    }

    // Starts the program in the background (output to output.txt), with NAME=VALUE
    // environment settings; the pid.
    pid_t start(const std::vector<std::string>& args,
                const std::vector<std::string>& env = {}) const {
        const std::string out = path("output.txt");
        const pid_t pid = fork();
        if (pid == 0) {
            for (const std::string& e : env) putenv(strdup(e.c_str()));
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            std::vector<char*> argv{const_cast<char*>(TOBRALUX_EXE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(TOBRALUX_EXE, argv.data());
            _exit(127);
        }
        return pid;
    }
    // Waits until the process catches this signal (its handlers are installed).
    static bool waitUntilCatching(pid_t pid, int signal) {
        for (int tries = 0; tries < 500; ++tries) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigCgt:", 0) == 0 &&
                    (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1)
                    return true;
            usleep(2000);
        }
        return false;
    }
    // The exit code within timeoutMs of real time; -1 (and the process killed) when it
    // has not ended by then or ended by a signal.
    static int waitFor(pid_t pid, int timeoutMs) {
        for (int waited = 0; waited <= timeoutMs; waited += 10) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    TempFolder dir_;
};

} // namespace e2e
