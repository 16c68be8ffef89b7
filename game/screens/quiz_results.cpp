#include "game/screens/quiz_results.h"

#include "levelfile/text_encoding.h"
#include "platform/file_lock.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "quiz/results_file.h"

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
// What every row of this run carries: the run's id (new for each game), the device's
// and the quiz's name and key.
std::string runId, deviceId, quizName, quizKey, pupil;
RowFinished rowFinished = nullptr;
size_t rowsTold = 0; // the rows of this run the hook was told of

// The hook told of the rows before upTo it was not yet told of.
void tellFinishedRows(size_t upTo);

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

void setResultsQuiz(const std::string& name, const std::string& key) {
    quizName = name;
    quizKey = key.substr(0, 16);
}

void setResultsDevice(const std::string& id) {
    deviceId = id;
}

void setResultsPupil(const std::string& name) {
    pupil = name;
}

void setRowFinishedHook(RowFinished hook) {
    rowFinished = hook;
}

void clearResults() {
    rows.clear();
    runId = randomId();
    rowLevel = 0;
    rowsTold = 0;
    rowsSaved = false;
}

bool resultsSaved() {
    return rowsSaved;
}

void resultsLevelStarts(int n, const std::string& question, const char* answer) {
    if (n == rowLevel && !rows.empty()) return; // tried again
    tellFinishedRows(rows.size());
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

void resultsTryEnds(bool solved, float secondsPlayed, int points, const char* reason) {
    if (rows.empty()) return;
    QuestionResult& row = rows.back();
    ++row.tries;
    row.seconds += secondsPlayed > 0.0f ? secondsPlayed : 0.0f;
    row.solved = row.solved || solved;
    if (solved) row.points += points;
    row.reason = row.solved ? REASON_SOLVED : reason;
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
    for (const QuestionResult& q : list) {
        ResultRow row;
        row.date = date;
        row.time = time;
        row.name = player;
        row.question = utf8Of(fromWindows1252(q.question));
        row.answer = utf8Of(fromWindows1252(q.answer));
        row.solved = q.solved;
        row.tries = q.tries;
        row.seconds = static_cast<int>(std::lround(q.seconds));
        row.wrongLetters = q.wrongLetters;
        row.points = q.points;
        row.pausedSeconds = static_cast<int>(std::lround(q.pausedSeconds));
        row.wrongEaten = q.wrongEaten;
        row.run = runId;
        row.device = deviceId;
        row.reason = q.reason;
        row.quiz = quizName;
        row.key = quizKey;
        text += resultsLine(row);
    }
    return text;
}

namespace {

void tellFinishedRows(size_t upTo) {
    for (; rowsTold < upTo && rowsTold < rows.size(); ++rowsTold) {
        if (rowFinished == nullptr) continue;
        const std::string line = resultsCsvLines({rows[rowsTold]}, pupil.empty() ? "---" : pupil,
                                                 nowText("%d.%m.%Y"), nowText("%H:%M"));
        rowFinished(runId + "-" + std::to_string(rowsTold + 1), line.substr(0, line.size() - 2));
    }
}

} // namespace

bool saveResults(const std::string& player, std::string* problem, int* error) {
    if (error != nullptr) *error = 0;
    if (resultsPath.empty() || rows.empty()) return true;
    // The run's rows are final: a class gets them whether or not this file can be written.
    tellFinishedRows(rows.size());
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
    // The stored file's header made today's, this run's lines added.
    text = resultsWithRows(text, {}) +
           resultsCsvLines(rows, player, nowText("%d.%m.%Y"), nowText("%H:%M"));
    if (!writeFileAtomically(resultsPath, text, problem, error)) {
        *problem = resultsPath + ": " + *problem + "; the file keeps its old content";
        return false;
    }
    rowsSaved = true;
    return true;
}
