// A class's results together: the pupils' results files (what a quiz run appends, one
// file per device) read, the same row met twice counted once, and summed up per pupil
// and per question, as text and as one printable page.
#pragma once

#include <map>
#include <string>
#include <vector>

// One line of a results file.
struct ResultRow {
    std::string date, time, name, question, answer;
    bool solved = false;
    int tries = 0, seconds = 0, wrongLetters = 0, points = 0, pausedSeconds = 0;
    std::string wrongEaten; // the letters (files of older versions have none)
};

// The fields of one line of a results file (';', '"' quoting with "" inside).
std::vector<std::string> resultsFields(const std::string& line);
// The rows of a results file's bytes (UTF-8 with or without its mark, ';', quoted
// fields, a header line); a formula guard (a leading "'") is taken off again. False
// with the problem (naming file and line) for bytes that are no results file.
bool readResultsFile(const std::string& bytes, const std::string& file,
                     std::vector<ResultRow>* rows, std::string* problem);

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

// The summary of rows; a row equal in every field to one before it counts once.
ClassOverview summarise(const std::vector<ResultRow>& rows);
// The summary as text for a terminal (German column titles).
std::string overviewText(const ClassOverview& overview, const std::vector<std::string>& files);
// One HTML page, dark on white, that prints on A4.
std::string overviewHtml(const ClassOverview& overview, const std::vector<std::string>& files);
