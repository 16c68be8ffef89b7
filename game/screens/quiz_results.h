// The results of a quiz run: a row per question reached (solved, tries, seconds, wrong
// letters eaten), the results screen at the run's end and the CSV file a teacher opens
// in a spreadsheet.
#pragma once

#include "quiz/results_file.h"

#include <string>
#include <vector>

struct QuestionResult {
    std::string question; // its lines joined by blanks, as the level file has them (Latin-1)
    std::string answer;
    bool solved = false;
    int tries = 0;           // ended tries: misses and the solving one
    float seconds = 0.0f;    // on the level's clock, over all tries
    int wrongLetters = 0;    // letters eaten that did not continue the answer
    int points = 0;          // what solving it added to the score
    float pausedSeconds = 0; // paused (P, F1, a lost focus): not on the clock
    std::string wrongEaten;  // those letters, in the order they were eaten
    std::string reason;      // why its last try ended (results_file.h's REASON_*)
};

// A quiz run keeps its results as <csvPath>; an empty path: the run is no quiz.
void setResultsFile(const std::string& csvPath);
const std::string& resultsFile();
bool quizRun();
// The quiz the rows belong to (its name and key) and the device's id, in every row.
void setResultsQuiz(const std::string& name, const std::string& key);
void setResultsDevice(const std::string& id);
// The pupil's name the rows carry as they finish (empty: none given).
void setResultsPupil(const std::string& name);
// Told each row as it is final (its question over: the next one began, or the run's rows
// were saved), with an id of its own (the run's id and its number) and its CSV line; the
// page of a class sends it on at once.
using RowFinished = void (*)(const std::string& id, const std::string& line);
void setRowFinishedHook(RowFinished hook);
// A new game: no rows, a new run id.
void clearResults();
// Level n starts: a new row, or the same row when the level is tried again.
void resultsLevelStarts(int n, const std::string& question, const char* answer);
void resultsWrongLetter(char letter = 0);
// A try of the current level ends after secondsPlayed on its clock, with the points
// solving it gave; reason says why a miss ended (REASON_TIME, _MONSTER, _LEFT).
void resultsTryEnds(bool solved, float secondsPlayed, int points = 0,
                    const char* reason = REASON_TIME);
// Play stood paused for seconds (counted apart from the clock's).
void resultsPaused(float seconds);
const std::vector<QuestionResult>& results();

// The CSV lines of the rows (no header), player's letters and date as given; fields
// with ';', '"' or a line break are quoted. Latin-1 text becomes UTF-8.
std::string resultsCsvLines(const std::vector<QuestionResult>& rows, const std::string& player,
                            const std::string& date, const std::string& time);
// Appends the rows to the results file (made with a UTF-8 BOM and a header line when
// new), written atomically. False with the problem; the old file is kept then.
// error: the system's error number where there is one (0 otherwise).
bool saveResults(const std::string& player, std::string* problem, int* error = nullptr);
// Whether this run's rows are in the file (saved since the game started).
bool resultsSaved();

// The results screen after a quiz run, plain to be read and printed: Enter turns the
// page; after the last page it closes.
enum class ResultsKey { None, PageTurned, Closed };
// notSaved: why the results file could not be written (German, UTF-8), shown at the top;
// empty when it was.
void openResultsScreen(const std::string& notSaved = "");
bool resultsScreenOpen();
ResultsKey resultsScreenTick();
void drawResultsScreen();
