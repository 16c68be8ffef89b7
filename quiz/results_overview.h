// A class's results together: the pupils' results files (what a quiz run appends, one
// file per device) read, the same row met twice counted once, and summed up quiz by
// quiz, per pupil and per question, as text and as one printable page.
#pragma once

#include "quiz/results_file.h"

#include <string>
#include <vector>

// Which of a pupil's runs of a quiz count: the first, the best (most solved, then most
// points) or all. The others are still shown as a number of runs.
enum class RunsCounted { First, Best, All };
// "erste", "beste", "alle"; false for another word.
bool runsCountedOf(const std::string& word, RunsCounted* runs);

struct PupilSummary {
    std::string name; // "TOM", "TOM (2)" for a second device with the name
    int runs = 0;     // all runs of the quiz, counted or not
    int questions = 0, solved = 0, points = 0, seconds = 0;
    bool needsHelp = false;         // under half solved
    std::vector<std::string> cells; // per question of the quiz: "✓1", "Z2", ... ("" when not met)
};
struct QuestionSummary {
    std::string question, answer;
    int rows = 0, solved = 0;
    double meanTries = 0, meanSeconds = 0;
    std::vector<std::pair<char, int>> commonWrong; // the most common wrong letters, at most 3
};
struct QuizSummary {
    std::string name, key;                  // from the rows' Quiz and Kennung (empty in old files)
    std::string firstDate, lastDate;        // "16.12.2026"
    std::vector<PupilSummary> pupils;       // by name
    std::vector<QuestionSummary> questions; // in the order first met (the grid's columns)
    std::vector<size_t> mostMissedFirst;    // indexes into questions, the lowest share solved first
    int rows = 0;                           // the rows counted
};
struct ClassOverview {
    std::vector<QuizSummary> quizzes; // in the order first met; never summed together
    RunsCounted runs = RunsCounted::First;
    int rows = 0, duplicates = 0;
};

// The summary of rows. A row is the same row only when its run and question are the
// same (rows of older files, without a run: one run per file, date, time and name), so
// a file given twice counts once and two pupils who finished alike are two. A pupil is a
// name on a device: "TOM (2)" when a second device used the name. Rows of different
// quizzes (their key, else their name) are summed apart.
ClassOverview summarise(const std::vector<ResultRow>& rows, RunsCounted runs = RunsCounted::First);
// The summary as text for a terminal (German titles); control characters never printed.
std::string overviewText(const ClassOverview& overview, const std::vector<std::string>& files);
// One HTML page, dark on white, that prints on A4 (the grid on a landscape page).
std::string overviewHtml(const ClassOverview& overview, const std::vector<std::string>& files);
