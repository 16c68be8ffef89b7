/*
 * Keeps the highest level reached in a small text file beside the run's highscore table. Reading
 * and noting both start from the file's path, and an empty path means that nothing is kept for
 * this run. The last path and level are remembered, so repeated questions about the same run don't
 * touch the disk.
 */
#include "game/core/progress.h"

#include "platform/file_read.h"
#include "platform/file_write.h"

#include <cerrno>
#include <cstdio>

namespace {

bool progressKept = false;
constexpr size_t MAX_PROGRESS_BYTES = 64;
constexpr int MAX_LEVEL_KEPT = 9999;

// The level kept in each file as last read or written: the menu asks on every visit.
std::string knownFile;
int knownLevel = 1;

} // namespace

void setProgressKept(bool kept) {
    progressKept = kept;
    // An empty name matches no progress file, so the next question reads from disk again.
    knownFile.clear();
}

std::string progressFileOf(const Run& run) {
    if (!progressKept || run.rules.writeResults || run.table.empty()) return {};
    const size_t slash = run.table.find_last_of("/\\");
    return slash == std::string::npos ? std::string(PROGRESS_FILE)
                                      : run.table.substr(0, slash + 1) + PROGRESS_FILE;
}

std::string progressText(int level) {
    return "level " + std::to_string(level) + "\n";
}

bool readProgressText(const std::string& text, int* level) {
    int value = 0, used = 0;
    // %4d stops after four digits and %n tells where: "level 12" gives 12 and used 8, while "level
    // 12345" gives 1234 and fails below on the leftover 5.
    if (std::sscanf(text.c_str(), "level %4d%n", &value, &used) != 1 || value < 1 ||
        value > MAX_LEVEL_KEPT)
        return false;
    for (size_t i = static_cast<size_t>(used); i < text.size(); ++i)
        if (text[i] != '\n' && text[i] != '\r') return false;
    *level = value;
    return true;
}

int levelReached(const Run& run) {
    const std::string file = progressFileOf(run);
    if (file.empty()) return 1;
    if (file == knownFile) return knownLevel;
    std::string text, problem;
    int error = 0, level = 1;
    if (!readFileBounded(file, MAX_PROGRESS_BYTES, &text, &problem, &error)) {
        // A file that doesn't exist yet is the normal first start and goes unmentioned.
        if (error != ENOENT)
            std::fprintf(stderr, "tobralux: %s: %s; the progress starts again\n", file.c_str(),
                         problem.c_str());
    } else if (!readProgressText(text, &level)) {
        std::fprintf(stderr, "tobralux: %s: not a progress file (\"level N\"); it is ignored\n",
                     file.c_str());
        level = 1;
    }
    // Failures are remembered as level 1 too, so the message isn't repeated on each question.
    knownFile = file;
    knownLevel = level;
    return level;
}

void noteLevelReached(const Run& run, int level) {
    const std::string file = progressFileOf(run);
    // The kept level only rises: with 5 reached, 3 changes nothing and 6 is written. Levels above
    // the limit are left out because the reader would refuse them.
    if (file.empty() || level <= levelReached(run) || level > MAX_LEVEL_KEPT) return;
    std::string problem;
    if (!writeFileAtomically(file, progressText(level), &problem)) {
        std::fprintf(stderr, "tobralux: %s: %s; the progress is not kept\n", file.c_str(),
                     problem.c_str());
        // The remembered level stays as it was, so a later call tries the write again.
        return;
    }
    knownFile = file;
    knownLevel = level;
}
