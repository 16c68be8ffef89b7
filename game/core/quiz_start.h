// The quizzes the game plays: --quiz FILE (a question file becomes a pack in the user's
// packs folder, made once for each content, so that its highscore table stays; a pack
// folder is played as it is), --pack DIR, and the user's packs the menu offers.
#pragma once

#include "game/core/run.h"
#include "quiz/quiz_pack.h"

#include <string>
#include <vector>

// The pack folder to play for path; empty with the problem (file and line) when the
// question file cannot become a pack. progress hears of each maze made (none when the
// pack was made before); its false stops the making.
std::string packForQuiz(const std::string& path, std::string* problem,
                        const PackProgress& progress = {});
// Whether path can become a pack (a pack folder, or a question file without mistakes
// and a folder for its pack): what packForQuiz refuses before it makes any maze.
bool quizCanBeMade(const std::string& path, std::string* problem);

// The quiz a run of pack plays, as its results name it: its name (the question file's,
// else the one the pack's manifest names when the folder is named after it, else the
// folder's) and its key (the manifest's,
// else the SHA-256 of the pack's list and levels).
PackIdentity quizIdentityOf(const std::string& quizPath, const std::string& pack);
// The pack folders in the user's packs folder (hidden ones left out), sorted: what the
// menu offers and --list-packs lists.
std::vector<std::string> userPackFolders();
// The packs in the user's packs folder, named in the menu ("QUIZ"); none: the menu as it is.
void offerInstalledPacks();
// The run of pack index of those the menu offers; false with the problem.
bool installedPackRun(int index, Run* run, std::string* problem);
// The run the game was started with, which START plays.
void setStartingRun(const Run& run);
const Run& theStartingRun();
