/*
 * Turns quiz questions into levels and writes them as a pack folder that appears under its final
 * name only when complete. generatePack makes one level per question, in order; writePack puts the
 * levels, their list and an empty highscore table into a temporary folder and then renames it. The
 * level names come from one function, so files and list agree.
 */
#include "tools/quiz/quiz_pack.h"

#include "levelfile/highscore_text.h"
#include "levelfile/level_list_text.h"
#include "levelfile/level_write.h"
#include "platform/file_write.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

bool writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace

std::string packLevelName(size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "frage%03zu.lev", i + 1);
    return name;
}

std::vector<LevelData> generatePack(const std::vector<QuizQuestion>& questions,
                                    Difficulty difficulty, uint64_t seed) {
    std::vector<LevelData> levels;
    for (size_t i = 0; i < questions.size(); ++i) {
        const LevelPlan plan = planFor(questions[i].answer, i, questions.size(), difficulty);
        // The seed depends on the position too, so moving a question can change its maze.
        levels.push_back(generateLevel(plan, questions[i].lines, packLevelSeed(seed, i)));
    }
    return levels;
}

bool writePack(const std::vector<LevelData>& levels, const std::string& outDir,
               std::string* problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path out = fs::absolute(outDir, ec);
    if (fs::exists(out) && !(fs::is_directory(out) && fs::is_empty(out))) {
        *problem = outDir + " exists already; choose a new folder";
        return false;
    }
    fs::create_directories(out.parent_path(), ec);
    // Beside the target, so the rename stays within one file system: /home/pack gives
    // /home/.pack.tmp-XXXXXX.
    std::string pattern =
        (out.parent_path() / ("." + out.filename().string() + ".tmp-XXXXXX")).string();
    if (!makeTemporaryFolder(&pattern)) {
        *problem = out.parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    const fs::path temporary = pattern;
    std::vector<std::string> names;
    bool ok = true;
    for (size_t i = 0; i < levels.size() && ok; ++i) {
        names.push_back(packLevelName(i));
        ok = writeBytes(temporary / names.back(), levelFileText(levels[i]));
    }
    ok = ok && writeBytes(temporary / LEVEL_LIST_FILE, levelListText(names)) &&
         writeBytes(temporary / HIGHSCORE_FILE, emptyHighscoreText());
    // Only an empty folder can be here, as the check at the top refused anything else.
    if (ok && fs::exists(out)) fs::remove(out, ec);
    // rename returns nothing; the comma runs it and then tests ec. When a write failed, || skips
    // it.
    if (!ok || (fs::rename(temporary, out, ec), ec)) {
        *problem = outDir + ": the pack cannot be written" + (ec ? " (" + ec.message() + ")" : "");
        fs::remove_all(temporary, ec);
        return false;
    }
    return true;
}
