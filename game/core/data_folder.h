// Where the game finds its data and keeps the user's highscore table when it was
// started without --data.
#pragma once

#include "quiz/quiz_pack.h"

#include <string>

enum class DataSource { WorkingDirectory, BuildTree, Installed };

struct DataFolder {
    std::string path;
    DataSource source = DataSource::WorkingDirectory;
};

// The working directory when it holds "tobralux.ini", else "data/" beside the
// program (the build tree), else the installed data folder (found from the program's
// folder by the relative path fromProgram, so that an installed tree can be moved).
// False with a message that names the places looked in.
bool findDataFolder(const std::string& programFolder, const std::string& fromProgram,
                    DataFolder* found, std::string* message);
// The user's own table for installed data: "<data home>/tobralux/highscr.txt", made
// from the shipped table on first use; "<data home>/tobralux/user/highscr.txt" when the
// installed data folder is that very folder (an install into ~/.local), where the next
// install would put the shipped table back. Empty with a problem when it cannot be made.
std::string userHighscoreFile(const std::string& shippedTable, const std::string& installedFolder,
                              std::string* problem);
// The same for a pack that may not be written: "<data home>/tobralux/packs/<key>/",
// keyed by the pack's folder (packTableKey). A table an older version kept under the
// folder's bare name is taken over on first use.
std::string userPackHighscoreFile(const std::string& packFolder, const std::string& packTable,
                                  std::string* problem);
// The folder's name and a short hash of its resolved path ("quiz-1a2b3c4d"): the same
// for "/p/quiz", "/p/quiz/" and "/p/x/../quiz", another for "/q/quiz".
std::string packTableKey(const std::string& packFolder);
// "<data home>/tobralux/packs", where --list-packs looks.
std::string userPacksFolder();
// "<data home>/tobralux/results/<quiz>-<16 hex digits of its key>.csv", where a quiz run's
// results go (its name alone when it has no key); empty when there is no data home.
std::string userResultsFile(const PackIdentity& quiz);
