// The results file a quiz run appends to and a teacher opens in a spreadsheet: its
// columns, its header, its lines written and read. The one owner of the format: the game
// writes through it, the overview (tobralux-quiz --results) reads through it.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

// The columns in their order. Files of older versions end after "falsche Buchstaben"
// (9 columns) or "falsch gegessen" (12); both are still read.
constexpr const char* RESULTS_COLUMNS[] = {"Datum",    "Uhrzeit",        "Name",
                                           "Frage",    "Antwort",        "gelöst",
                                           "Versuche", "Sekunden",       "falsche Buchstaben",
                                           "Punkte",   "Sekunden Pause", "falsch gegessen",
                                           "Lauf",     "Gerät",          "Grund",
                                           "Quiz",     "Kennung"};
constexpr size_t RESULTS_COLUMN_COUNT = std::size(RESULTS_COLUMNS);
constexpr size_t OLDEST_RESULTS_COLUMNS = 9;
// Why a question ended as it did (the "Grund" column).
constexpr const char* REASON_SOLVED = "gelöst";
constexpr const char* REASON_TIME = "Zeit";
constexpr const char* REASON_MONSTER = "Monster";
constexpr const char* REASON_LEFT = "verlassen";

// One line of a results file (UTF-8).
struct ResultRow {
    std::string date, time, name, question, answer;
    bool solved = false;
    int tries = 0, seconds = 0, wrongLetters = 0, points = 0, pausedSeconds = 0;
    std::string wrongEaten; // the letters (files of older versions have none)
    std::string run;        // 16 hex digits, one per run; empty in older files
    std::string device;     // 16 hex digits, one per user profile or browser
    std::string reason;     // REASON_*; empty in older files
    std::string quiz, key;  // the quiz's name and the 16 hex digits of its key
    std::string file;       // the file it was read from (no column)
};

// The header line with its CR LF (the file begins with a UTF-8 byte order mark before it).
std::string resultsHeader();
// A row's line with its CR LF: a field that begins like a formula gets a leading
// apostrophe (a spreadsheet never runs it), one with ';', '"' or a line break is quoted.
std::string resultsLine(const ResultRow& row);
// The fields of one line of a results file ('"' quoting with "" inside).
std::vector<std::string> resultsFields(const std::string& line, char separator = ';');
// The rows of a results file's bytes (UTF-8 with or without its mark, or Windows-1252;
// ';', ',' or tab between fields; quoted fields; a header line of any of the three
// forms): a file saved again by a spreadsheet reads as the same rows. A formula guard is
// taken off again. False with
// the problem (naming file and line) for bytes that are no results file.
bool readResultsFile(const std::string& bytes, const std::string& file,
                     std::vector<ResultRow>* rows, std::string* problem);
// The bytes of a results file with rows added: a new file's mark and header first, an
// older header replaced by today's.
std::string resultsWithRows(const std::string& stored, const std::vector<ResultRow>& rows);
// Two copies of one results file together (two tabs of the page added rows): the stored
// copy with the rows only the other holds added. A copy that is no results file gives
// the other as it is.
std::string mergedResultsText(const std::string& stored, const std::string& here);
// The last run of a results file (its run id; in older files its date, time and name)
// and every row of its pupil (the name on the device): what a page saves and prints for
// the pupil who has just played. False when the file holds no row.
struct LastRun {
    std::vector<ResultRow> run, pupilRows;
};
bool lastRunOf(const std::string& bytes, LastRun* last);
// A pupil's name as the rows keep it: at most 20 characters.
constexpr size_t PUPIL_NAME_MAX = 20;
// The name typed or given (UTF-8) as the rows keep it: blanks at its ends dropped and a run
// of blanks made one. False when it is not 1 to 20 characters of letters (A to Z with
// Ä Ö Ü ß, either case), digits, blanks and hyphens, with a letter or digit among them.
bool pupilNameOf(const std::string& typed, std::string* name);
// 16 random hex digits (a run's or a device's id).
std::string randomId();
