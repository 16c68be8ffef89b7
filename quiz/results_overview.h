// A class's results together: the pupils' results files (what a quiz run appends, one
// file per device) read, the same row met twice counted once, and summed up per pupil
// and per question, as text and as one printable page.
#pragma once

#include "quiz/results_file.h"

#include <map>
#include <string>
#include <vector>

struct PupilSummary {
    std::string name;
    int questions = 0, solved = 0, points = 0, seconds = 0;
};
struct QuestionSummary {
    std::string question, answer;
    int rows = 0, solved = 0;
    double meanTries = 0, meanSeconds = 0;
    std::vector<std::pair<char, int>> commonWrong; // the most common wrong letters, at most 3
};
struct ClassOverview {
    std::vector<PupilSummary> pupils;       // by name
    std::vector<QuestionSummary> questions; // in the order first met
    int rows = 0, duplicates = 0;
};

// The summary of rows. A row is the same row only when its run and question are the
// same (rows of older files, without a run: one run per file, date, time and name), so
// a file given twice counts once and two pupils who finished alike are two. A pupil is a
// name on a device: "TOM (2)" when a second device used the name.
ClassOverview summarise(const std::vector<ResultRow>& rows);
// The summary as text for a terminal (German column titles).
std::string overviewText(const ClassOverview& overview, const std::vector<std::string>& files);
// One HTML page, dark on white, that prints on A4.
std::string overviewHtml(const ClassOverview& overview, const std::vector<std::string>& files);
