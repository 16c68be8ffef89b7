#include "game/screens/quiz_results.h"

#include "levelfile/text_encoding.h"
#include "platform/file_lock.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

std::string resultsPath;
std::vector<QuestionResult> rows;
int rowLevel = 0; // the level the last row belongs to
bool rowsSaved = false;

constexpr size_t MAX_RESULTS_BYTES = 64 * 1024 * 1024;
constexpr const char* UTF8_BOM = "\xEF\xBB\xBF";
constexpr const char* CSV_HEADER =
    "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche Buchstaben;Punkte;"
    "Sekunden Pause;falsch gegessen\r\n";

// Whether a spreadsheet would take the field as a formula.
bool startsLikeFormula(const std::string& text) {
    return !text.empty() && text[0] != '\0' && std::strchr("=+-@\t\r", text[0]) != nullptr;
}

// A field as a spreadsheet takes it as text: one that begins like a formula gets a
// leading apostrophe, so that a question or a name never runs; one with ';', '"' or a
// line break is quoted.
std::string csvField(const std::string& utf8) {
    const std::string text = startsLikeFormula(utf8) ? "'" + utf8 : utf8;
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string nowText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

} // namespace

void setResultsFile(const std::string& csvPath) {
    resultsPath = csvPath;
}

const std::string& resultsFile() {
    return resultsPath;
}

bool quizRun() {
    return !resultsPath.empty();
}

void clearResults() {
    rows.clear();
    rowLevel = 0;
    rowsSaved = false;
}

bool resultsSaved() {
    return rowsSaved;
}

void resultsLevelStarts(int n, const std::string& question, const char* answer) {
    if (n == rowLevel && !rows.empty()) return; // tried again
    rowLevel = n;
    QuestionResult row;
    row.question = question;
    row.answer = answer;
    rows.push_back(row);
}

void resultsWrongLetter(char letter) {
    if (rows.empty()) return;
    ++rows.back().wrongLetters;
    // The letters of a row stay few: a pupil eats at most a level's letters a try.
    if (letter != 0 && rows.back().wrongEaten.size() < 64) rows.back().wrongEaten += letter;
}

void resultsTryEnds(bool solved, float secondsPlayed, int points) {
    if (rows.empty()) return;
    QuestionResult& row = rows.back();
    ++row.tries;
    row.seconds += secondsPlayed > 0.0f ? secondsPlayed : 0.0f;
    row.solved = row.solved || solved;
    if (solved) row.points += points;
}

void resultsPaused(float seconds) {
    if (!rows.empty() && seconds > 0.0f) rows.back().pausedSeconds += seconds;
}

const std::vector<QuestionResult>& results() {
    return rows;
}

std::string resultsCsvLines(const std::vector<QuestionResult>& list, const std::string& player,
                            const std::string& date, const std::string& time) {
    std::string text;
    for (const QuestionResult& row : list) {
        const std::string fields[] = {
            date,
            time,
            player,
            utf8Of(fromWindows1252(row.question)),
            utf8Of(fromWindows1252(row.answer)),
            row.solved ? "ja" : "nein",
            std::to_string(row.tries),
            std::to_string(static_cast<int>(std::lround(row.seconds))),
            std::to_string(row.wrongLetters),
            std::to_string(row.points),
            std::to_string(static_cast<int>(std::lround(row.pausedSeconds))),
            row.wrongEaten,
        };
        for (size_t i = 0; i < std::size(fields); ++i)
            text += (i == 0 ? "" : ";") + csvField(fields[i]);
        text += "\r\n";
    }
    return text;
}

bool saveResults(const std::string& player, std::string* problem, int* error) {
    if (error != nullptr) *error = 0;
    if (resultsPath.empty() || rows.empty()) return true;
    std::error_code ec;
    const std::filesystem::path folder = pathOfUtf8(resultsPath).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error != nullptr) *error = ec.value();
        *problem = utf8OfPath(folder) + ": " + ec.message();
        return false;
    }
    // Two games finishing at once (a shared class account, a network home) take turns,
    // and each adds its rows to the file as it is then.
    FileLock lock;
    if (!lock.acquire(lockFileFor(resultsPath), SAVE_LOCK_WAIT_MS, problem)) {
        *problem = resultsPath + ": " + *problem + "; the results of this run are not added";
        return false;
    }
    std::string text;
    if (std::filesystem::exists(pathOfUtf8(resultsPath), ec)) {
        if (!readFileBounded(resultsPath, MAX_RESULTS_BYTES, &text, problem, error)) {
            *problem = resultsPath + ": " + *problem + "; the results of this run are not added";
            return false;
        }
    }
    if (text.empty()) text = std::string(UTF8_BOM) + CSV_HEADER;
    if (text.back() != '\n') text += "\r\n";
    text += resultsCsvLines(rows, player, nowText("%d.%m.%Y"), nowText("%H:%M"));
    if (!writeFileAtomically(resultsPath, text, problem, error)) {
        *problem = resultsPath + ": " + *problem + "; the file keeps its old content";
        return false;
    }
    rowsSaved = true;
    return true;
}
