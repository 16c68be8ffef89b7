// tobralux-quiz: a level pack from a list of questions.
//   tobralux-quiz QUESTIONS.txt OUTDIR [--difficulty leicht|normal|schwer] [--seed N]
//   tobralux-quiz QUESTIONS.txt --html QUIZ.html [...]: the quiz as one web page
//   tobralux-quiz --results FILES-OR-FOLDERS... [--html OVERVIEW.html] [--runs ...]:
//   a class's results
#include "mazes/level_check.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "quiz/make_pack.h"
#include "quiz/quiz_pack.h"
#include "quiz/quiz_page.h"
#include "quiz/results_overview.h"
#include "tools/tool_options/standard_options.h"
#include "tools/tool_options/web_page_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Bounds the page template as it is read; the finished page with the pack inside is not measured
// against it.
constexpr size_t MAX_PAGE_BYTES = 64 * 1024 * 1024;

constexpr const char* USAGE =
    "usage: tobralux-quiz QUESTIONS.txt OUTDIR [--difficulty leicht|normal|schwer] [--seed N]\n"
    "                     [--learning]\n"
    "       tobralux-quiz QUESTIONS.txt --html QUIZ.html [same options]\n"
    "       tobralux-quiz --results FILES-OR-FOLDERS... [--html OVERVIEW.html]\n"
    "                     [--runs erste|beste|alle]\n"
    "Makes a level pack: one maze per question, in the order of the file. The file is\n"
    "UTF-8 text, one block per question separated by an empty line: the question's text,\n"
    "then a line '= ANSWER'. Comment lines may set the quiz's own defaults:\n"
    "'# Schwierigkeit: schwer', '# Lernmodus: ja', '# Startwert: 7', '# Spielregeln: Spiel'\n"
    "(GAME OVER as in the game's own levels) and '# Monster anhalten: ja' (m and s work);\n"
    "the options win.\n"
    "Play the pack with: tobralux --pack OUTDIR\n"
    "  --difficulty  sizes and route times over the pack (default normal)\n"
    "  --seed N      the same seed makes the same pack, byte for byte (default 1)\n"
    "  --learning    learning mode: a miss starts the level again, the second miss shows\n"
    "                the answer and goes on to the next question; no GAME OVER\n"
    "  --html FILE   one web page that plays the quiz in a browser, opened from a USB stick,\n"
    "                a mail or a learning platform (no other file, no server)\n"
    "  --results     a class's results files together (a folder: its .csv files), quiz by\n"
    "                quiz: per pupil, a pupil x question grid and per question on stdout,\n"
    "                and with --html as one page that prints on A4. A row counts once for\n"
    "                its run and question; a pupil is a name on a device\n"
    "  --runs        which of a pupil's runs of a quiz count: erste (default), beste, alle\n"
    "  --help, --version\n";

// The quiz as one page: the web game's page with the pack inside, written atomically.
int writeQuizPage(const std::string& in, const std::string& html, size_t questions,
                  const std::vector<PackFile>& files) {
    std::string looked, page, problem, out;
    const std::string pageTemplate = findWebPageFile(QUIZ_PAGE_FILE, &looked);
    // An empty path means no template was found; looked then holds the places searched, for the
    // message.
    if (pageTemplate.empty()) {
        std::fprintf(stderr,
                     "tobralux-quiz: --html needs the web game's page %s, which is not "
                     "there (make web builds it); looked in:%s\n",
                     QUIZ_PAGE_FILE, looked.c_str());
        return 1;
    }
    // The order matters: pageWithQuiz needs the bytes that the read puts into page, and || skips
    // it when the read fails. Either failure leaves its text in problem and is reported under the
    // template's name. The quiz is named after the question file without folder and extension, so
    // "school/birds.txt" gives "birds".
    if (!readFileBounded(pageTemplate, MAX_PAGE_BYTES, &page, &problem) ||
        !pageWithQuiz(page, utf8OfPath(pathOfUtf8(in).stem()), files, &out, &problem)) {
        std::fprintf(stderr, "tobralux-quiz: %s: %s\n", pageTemplate.c_str(), problem.c_str());
        return 1;
    }
    if (!writeFileAtomically(html, out, &problem)) {
        std::fprintf(stderr, "tobralux-quiz: --html %s: %s\n", html.c_str(), problem.c_str());
        return 1;
    }
    // Decimal megabytes, unlike the limits above, which count in 1024s: 2,500,000 bytes print as
    // 2.5 MB.
    std::printf("%zu questions, the quiz is the page %s (%.1f MB)\n", questions, html.c_str(),
                static_cast<double>(out.size()) / 1e6);
    return 0;
}

// All results files read at once are bounded together: a class's files are a few
// hundred kilobytes, and a mistaken folder must not take the machine's memory.
constexpr size_t MAX_RESULTS_BYTES = 64 * 1024 * 1024;

// The results files named: a file as it is, a folder's *.csv files in name order.
std::vector<std::string> resultsFilesOf(const std::vector<std::string>& named) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& name : named) {
        std::error_code ec;
        // With ec a failed lookup gives false instead of throwing. A name that does not exist is
        // therefore kept as a file, and the later read reports it.
        if (!fs::is_directory(pathOfUtf8(name), ec)) {
            files.push_back(name);
            continue;
        }
        std::vector<std::string> inFolder;
        // A folder that cannot be opened gives an empty range here, and ec still holds the reason
        // for the message after the loop.
        for (const fs::directory_entry& e : fs::directory_iterator(pathOfUtf8(name), ec)) {
            std::string ext = utf8OfPath(e.path().extension());
            // Lower case for the comparison only, so RESULTS.CSV is taken too; the path itself
            // keeps its spelling.
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (ext == ".csv" && e.is_regular_file(ec)) inFolder.push_back(utf8OfPath(e.path()));
        }
        if (ec) std::fprintf(stderr, "tobralux-quiz: %s: %s\n", name.c_str(), ec.message().c_str());
        // Directory iteration has no promised order. Sorting within the folder makes the file
        // order repeatable, while the order of the command line's names stays as given.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

// --results FILES-OR-FOLDERS... [--html OVERVIEW.html] [--runs erste|beste|alle]: the
// class's overview.
int showResults(int argc, char** argv) {
    std::vector<std::string> named;
    std::string html;
    RunsCounted runs = RunsCounted::First;
    // Starts at 2 because argv[1] is --results itself.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Checked before the values are taken, so each ++i below stays inside argv. The next
        // argument is taken as the value whatever it looks like, even if it starts with "--".
        if ((a == "--html" || a == "--runs") && i + 1 >= argc) {
            std::fprintf(stderr, "tobralux-quiz: %s needs %s\n", a.c_str(),
                         a == "--html" ? "the page's file name" : "erste, beste or alle");
            return 2;
        }
        if (a == "--html") {
            html = argv[++i];
        } else if (a == "--runs") {
            if (!runsCountedOf(argv[++i], &runs)) {
                std::fprintf(stderr, "tobralux-quiz: --runs %s: erste, beste or alle\n", argv[i]);
                return 2;
            }
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "tobralux-quiz: unknown option %s\n%s", a.c_str(), USAGE);
            return 2;
        } else {
            named.push_back(a);
        }
    }
    const std::vector<std::string> files = resultsFilesOf(named);
    // Reached with no names at all or with folders that gave no .csv file; the message tells the
    // two apart by whether named is empty. A misspelt file name does not end up here, as it stays
    // in the list.
    if (files.empty()) {
        std::fprintf(stderr, "tobralux-quiz: --results needs the results files%s\n%s",
                     named.empty() ? "" : " (the folders named hold no .csv file)", USAGE);
        return 2;
    }
    std::vector<ResultRow> rows;
    std::vector<std::string> read;
    bool failed = false;
    // The bytes still allowed for the files to come. After a first file of 10 MiB, the second may
    // hold at most 54 MiB.
    size_t left = MAX_RESULTS_BYTES;
    for (const std::string& file : files) {
        std::string bytes, problem;
        if (!readFileBounded(file, left, &bytes, &problem)) {
            std::fprintf(stderr, "tobralux-quiz: %s: %s\n", file.c_str(), problem.c_str());
            // Added only when earlier files have used part of the budget, as giving fewer files
            // would not help a single file that is too large alone. The test relies on the wording
            // of readFileBounded's message: if that text changes, the hint disappears without an
            // error.
            if (left < MAX_RESULTS_BYTES && problem.rfind("is too large", 0) == 0)
                std::fprintf(stderr,
                             "tobralux-quiz: the results files read at once may hold %zu MB "
                             "together; give fewer at a time\n",
                             MAX_RESULTS_BYTES >> 20);
            // One bad file does not end the run: the others are still read and shown, and the
            // failure is kept for the exit code.
            failed = true;
            continue;
        }
        // Taken off before parsing, so a file that turns out not to be a results file uses up
        // budget as well.
        left -= bytes.size();
        if (!readResultsFile(bytes, file, &rows, &problem)) {
            std::fprintf(stderr, "tobralux-quiz: %s\n", problem.c_str());
            failed = true;
            continue;
        }
        // Only files that were both read and parsed get here, so the overview does not name a
        // skipped one as a source.
        read.push_back(file);
    }
    // Done once after the loop over the rows of all files together, as the choice of runs needs a
    // pupil's runs from different files side by side.
    const ClassOverview overview = summarise(rows, runs);
    std::fputs(overviewText(overview, read).c_str(), stdout);
    if (!html.empty()) {
        std::string problem;
        // The text is already on stdout by now, so a page that cannot be written costs only the
        // page.
        if (!writeFileAtomically(html, overviewHtml(overview, read), &problem)) {
            std::fprintf(stderr, "tobralux-quiz: --html %s: %s\n", html.c_str(), problem.c_str());
            return 1;
        }
        std::printf("\nDie Übersicht zum Drucken: %s\n", html.c_str());
    }
    // Exit code 1 can come with a complete-looking overview: it says that at least one file is
    // absent from it.
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Recognised only as the first argument; as a later option it reaches the unknown option
    // branch below.
    if (argc > 1 && std::string(argv[1]) == "--results") return showResults(argc, argv);
    std::string in, out, html;
    // The question file's settings unless these are given.
    Difficulty difficulty = Difficulty::Normal;
    unsigned long long seed = 1;
    bool learning = false, difficultyGiven = false, seedGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (answerStandardOption(a, USAGE, "tobralux-quiz")) return 0;
        if (a == "--learning") {
            learning = true;
            continue;
        }
        // Guards the three ++i below, so a value option at the end of the line is refused here
        // instead of reading past the arguments.
        if ((a == "--difficulty" || a == "--seed" || a == "--html") && i + 1 >= argc) {
            std::fprintf(stderr, "tobralux-quiz: %s needs a value: %s\n", a.c_str(),
                         a == "--seed"   ? "a whole number"
                         : a == "--html" ? "the page's file name"
                                         : "leicht, normal or schwer");
            return 2;
        }
        if (a == "--html") {
            html = argv[++i];
        } else if (a == "--difficulty") {
            difficultyGiven = true;
            if (!parseDifficulty(argv[++i], &difficulty)) {
                std::fprintf(stderr,
                             "tobralux-quiz: --difficulty takes leicht, normal or schwer\n");
                return 2;
            }
        } else if (a == "--seed") {
            char* end = nullptr;
            seedGiven = true;
            seed = std::strtoull(argv[++i], &end, 10);
            // Anything left over after the digits refuses the value: "7x" stops at the x.
            if (*end != '\0') {
                std::fprintf(stderr, "tobralux-quiz: --seed takes a whole number\n");
                return 2;
            }
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "tobralux-quiz: unknown option %s\n%s", a.c_str(), USAGE);
            return 2;
        } else if (in.empty())
            in = a;
        else if (out.empty())
            out = a;
        else {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    // Exactly one target must be given, a folder or a page. QUESTIONS alone makes both sides true,
    // and a folder together with --html makes both false; the two are equal in either case and the
    // usage text follows.
    if (in.empty() || out.empty() == html.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string bytes, problem;
    if (!readFileBounded(in, MAX_QUIZ_BYTES, &bytes, &problem)) {
        std::fprintf(stderr, "tobralux-quiz: %s: %s\n", in.c_str(), problem.c_str());
        return 1;
    }
    PackOptions options;
    // Set only when given, so that a default is not mistaken for a choice: --seed 1 is passed on
    // as a wish, while leaving --seed out keeps what PackOptions starts with, although seed is 1
    // both times.
    if (difficultyGiven) options.difficulty = difficulty;
    if (seedGiven) options.seed = seed;
    // Needs no flag of its own: the option can only switch learning on, so false just means that
    // it was not given.
    options.learning = learning;
    // On a terminal, long runs say how far they are (at most ten times a second).
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    auto lastShown = std::chrono::steady_clock::now();
    const MadePack pack = makePack(bytes, in, options, [&](size_t done, size_t total) {
        const auto now = std::chrono::steady_clock::now();
        // Packs under 20 questions show no progress. The last maze is shown however little time
        // has passed, because its newline ends the line that \r keeps overwriting; without it the
        // notes below would continue on that line. lastShown moves only when something is printed,
        // otherwise quick mazes would keep pushing the next message away.
        if (terminal && total >= 20 &&
            (done == total || now - lastShown > std::chrono::milliseconds(100))) {
            std::fprintf(stderr, "\rtobralux-quiz: maze %zu of %zu%s", done, total,
                         done == total ? "\n" : "");
            lastShown = now;
        }
        return true;
    });
    // Notes are only passed on and do not stop the run. Problems are printed too, but made() alone
    // decides whether there is a pack to write.
    for (const std::string& n : pack.quiz.notes)
        std::fprintf(stderr, "tobralux-quiz: %s\n", n.c_str());
    for (const std::string& p : pack.problems)
        std::fprintf(stderr, "tobralux-quiz: %s\n", p.c_str());
    if (!pack.made()) return 1;
    const std::vector<LevelData>& levels = pack.levels;
    std::vector<LevelReport> reports;
    for (size_t i = 0; i < levels.size(); ++i)
        reports.push_back(reportOf(levels[i], packLevelName(i)));
    // The page replaces the folder: this returns before writePack, so no pack folder is made and
    // no table is printed.
    if (!html.empty()) return writeQuizPage(in, html, levels.size(), pack.files);
    if (!writePack(pack.files, out, &problem)) {
        std::fprintf(stderr, "tobralux-quiz: %s\n", problem.c_str());
        return 1;
    }
    std::printf("%zu questions, pack written to %s\n\n%s", levels.size(), out.c_str(),
                reportText(reports, false).c_str());
    return 0;
}
