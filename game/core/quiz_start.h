// The quizzes the game plays: --quiz FILE (a question file becomes a pack in the user's
// packs folder, made once for each content, so that its highscore table stays; a pack
// folder is played as it is), --pack DIR, and the user's packs the menu offers.
#pragma once

#include <string>

// The pack folder to play for path; empty with the problem (file and line) when the
// question file cannot become a pack.
std::string packForQuiz(const std::string& path, std::string* problem);

// Plays the pack in folder: its levels, its highscore table (in its folder when that may
// be written, else in the user's packs folder), its learning mode, and its results
// under quizName. False with a message when the folder holds no readable pack.
bool usePack(const std::string& folder, const std::string& quizName);
// The name a quiz's results go by: its question file's, else its pack folder's (without
// the hash a made pack's folder name ends in).
std::string quizNameOf(const std::string& quizPath, const std::string& pack);
// The packs in the user's packs folder, named in the menu ("QUIZ"); none: the menu as it is.
void offerInstalledPacks();
// The menu's choice: pack index of those offered, or the levels the game started with.
// False when the pack's folder holds no readable pack (said on stderr).
bool playInstalledPack(int index);
void playStartingLevels();
