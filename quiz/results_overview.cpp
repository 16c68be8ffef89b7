/*
 * Turns the rows of pupils' results files into a summary of the class and renders it as terminal
 * text or as an HTML page. summarise drops rows met twice, parts the rest by quiz and hands each
 * group to summariseQuiz. That function goes over the data twice: first it assigns rows to pupils,
 * runs and questions, then it adds up the runs that countedRuns picks. Both steps hold pointers
 * into the caller's rows, while the finished summary holds copies. overviewText and overviewHtml
 * read that summary, and text taken from the rows goes through printable in both.
 */
#include "quiz/results_overview.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

// The word must match exactly, upper and lower case included. When it matches none, *runs keeps
// the value the caller gave it.
bool runsCountedOf(const std::string& word, RunsCounted* runs) {
    static const std::pair<const char*, RunsCounted> WORDS[] = {
        {"erste", RunsCounted::First}, {"beste", RunsCounted::Best}, {"alle", RunsCounted::All}};
    for (const auto& [text, value] : WORDS)
        if (word == text) {
            *runs = value;
            return true;
        }
    return false;
}

namespace {

// "16.12.2026" as "20261216" so that dates sort; another form as it stands.
std::string dateOrder(const std::string& date) {
    if (date.size() == 10 && date[2] == '.' && date[5] == '.')
        return date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
    return date;
}

// A grid cell: "✓" or the miss's reason as one letter, then the tries.
std::string cellOf(const ResultRow& r) {
    const std::string tries = std::to_string(r.tries);
    if (r.solved) return "\u2713" + tries;
    if (r.reason == REASON_TIME) return "Z" + tries;
    if (r.reason == REASON_MONSTER) return "M" + tries;
    if (r.reason == REASON_LEFT) return "V" + tries;
    return "\u2717" + tries; // older files say no reason
}

// One run of one pupil: its rows, in the order of the file.
struct PupilRun {
    std::string order; // date and time of its first row, to find the first run
    std::vector<const ResultRow*> rows;
    int solved = 0, points = 0;
};

// The map sorts runs by their key, which says nothing about time, so runOrder keeps the order in
// which they were met.
struct Pupil {
    std::string name;
    std::vector<std::string> runOrder; // run keys in order met
    std::map<std::string, PupilRun> runs;
};

// The runs of a pupil that count.
std::vector<const PupilRun*> countedRuns(const Pupil& p, RunsCounted which) {
    std::vector<const PupilRun*> runs;
    // Starting from the order met matters because the sort is stable: two runs with the same date
    // and time stay in that order, and the earlier met one counts as the first.
    for (const std::string& key : p.runOrder) runs.push_back(&p.runs.at(key));
    std::stable_sort(runs.begin(), runs.end(),
                     [](const PupilRun* a, const PupilRun* b) { return a->order < b->order; });
    if (which == RunsCounted::All || runs.empty()) return runs;
    if (which == RunsCounted::First) return {runs.front()};
    // Both comparisons are strict, so a later run wins only by being better. Runs with 5 solved
    // and 40 points, 5 and 60, then 5 and 60 again give the second one.
    const PupilRun* best = runs.front();
    for (const PupilRun* r : runs)
        if (r->solved > best->solved || (r->solved == best->solved && r->points > best->points))
            best = r;
    return {best};
}

// The rows of one quiz made into its summary.
QuizSummary summariseQuiz(const std::vector<const ResultRow*>& rows, RunsCounted which) {
    QuizSummary quiz;
    quiz.name = rows.front()->quiz;
    quiz.key = rows.front()->key;
    std::map<std::string, Pupil> pupils;                       // by shown name
    std::map<std::string, std::vector<std::string>> devicesOf; // per name, in order met
    std::map<std::string, std::set<std::string>> oldRunQuestions;
    std::map<std::string, int> oldRunNumber;
    std::map<std::pair<std::string, std::string>, size_t> questionIndex;
    for (const ResultRow* r : rows) {
        const std::string date = dateOrder(r->date);
        // The dates are compared in their sortable form but kept as the file wrote them, because
        // the output shows them that way.
        if (quiz.firstDate.empty() || date < dateOrder(quiz.firstDate)) quiz.firstDate = r->date;
        if (quiz.lastDate.empty() || date > dateOrder(quiz.lastDate)) quiz.lastDate = r->date;
        // Files of older versions have no device: such a file is one device.
        const std::string device = r->device.empty() ? "file\n" + r->file : r->device;
        // A device's place in this list decides the number behind the name: the first device met
        // with "TOM" stays "TOM", the second becomes "TOM (2)". The numbering therefore depends on
        // the order of the rows and starts anew for each quiz.
        std::vector<std::string>& devices = devicesOf[r->name];
        auto at = std::find(devices.begin(), devices.end(), device);
        if (at == devices.end()) at = devices.insert(devices.end(), device);
        const size_t nth = static_cast<size_t>(at - devices.begin());
        const std::string shown =
            nth == 0 ? r->name : r->name + " (" + std::to_string(nth + 1) + ")";
        // Older rows have no run: a run of a file's pupil ends where a question comes again.
        std::string run = r->run;
        if (run.empty()) {
            const std::string owner = r->file + "\n" + r->name;
            // insert reports false when this run already has the question. Then the number goes up
            // and the set starts again with just this question: rows A, B, A, B of one pupil in
            // one file give run 0 with A, B and run 1 with A, B.
            if (!oldRunQuestions[owner].insert(r->question + "\n" + r->answer).second) {
                ++oldRunNumber[owner];
                oldRunQuestions[owner] = {r->question + "\n" + r->answer};
            }
            run = owner + "\n" + std::to_string(oldRunNumber[owner]);
        }
        Pupil& p = pupils[shown];
        p.name = shown;
        // A run takes its place in time from the first row met, and later rows leave it alone. The
        // order must be set here, before countedRuns sorts by it.
        if (!p.runs.count(run)) {
            p.runOrder.push_back(run);
            p.runs[run].order = date + " " + r->time;
        }
        PupilRun& pr = p.runs[run];
        pr.rows.push_back(r);
        // These sums cover the whole run and serve to find the best one. The figures shown are
        // added up separately below, from the counted runs.
        pr.solved += r->solved ? 1 : 0;
        pr.points += r->points;
        const auto id = std::make_pair(r->question, r->answer);
        // A question is its text together with its answer, so the same text with another answer
        // gets its own column. Rows of runs that are not counted later also create columns, which
        // is why a question can end with no counted rows.
        if (!questionIndex.count(id)) {
            questionIndex.emplace(id, quiz.questions.size());
            QuestionSummary q;
            q.question = r->question;
            q.answer = r->answer;
            quiz.questions.push_back(q);
        }
    }
    // The number of columns is settled only after the first pass, so the cells and the sums per
    // question are sized here.
    const size_t n = quiz.questions.size();
    std::vector<std::map<char, int>> wrong(n);
    std::vector<int> tries(n), seconds(n);
    // The map hands the pupils over sorted by shown name, which gives the order of the tables.
    for (auto& [shown, p] : pupils) {
        PupilSummary s;
        s.name = shown;
        s.runs = static_cast<int>(p.runs.size());
        s.cells.assign(n, "");
        for (const PupilRun* run : countedRuns(p, which))
            for (const ResultRow* r : run->rows) {
                const size_t k = questionIndex.at({r->question, r->answer});
                ++s.questions;
                s.solved += r->solved ? 1 : 0;
                s.points += r->points;
                s.seconds += r->seconds;
                // With several counted runs a cell lists their results from the earliest run to
                // the latest, such as "Z3/✓1".
                s.cells[k] += (s.cells[k].empty() ? "" : "/") + cellOf(*r);
                QuestionSummary& q = quiz.questions[k];
                ++q.rows;
                q.solved += r->solved ? 1 : 0;
                tries[k] += r->tries;
                seconds[k] += r->seconds;
                for (const char c : r->wrongEaten) ++wrong[k][c];
                ++quiz.rows;
            }
        // Doubling avoids rounding: 2 of 5 solved gives 4 < 5 and is marked, 2 of 4 gives 4 < 4
        // and is not. A pupil without counted questions is not marked.
        s.needsHelp = s.questions > 0 && s.solved * 2 < s.questions;
        quiz.pupils.push_back(s);
    }
    for (size_t k = 0; k < n; ++k) {
        QuestionSummary& q = quiz.questions[k];
        // The cast comes before the division, or 7 tries in 2 rows would give 3 instead of 3.5. A
        // question without counted rows gets 0 rather than a division by zero.
        q.meanTries = q.rows == 0 ? 0 : static_cast<double>(tries[k]) / q.rows;
        q.meanSeconds = q.rows == 0 ? 0 : static_cast<double>(seconds[k]) / q.rows;
        std::vector<std::pair<char, int>> letters(wrong[k].begin(), wrong[k].end());
        // The letters arrive from the map in the order of their char values, and the stable sort
        // keeps that order among equal counts, so the three kept are the same on each run.
        std::stable_sort(letters.begin(), letters.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (letters.size() > 3) letters.resize(3);
        q.commonWrong = letters;
        // The indexes start in column order, so questions with an equal share stay in that order
        // after the stable sort.
        quiz.mostMissedFirst.push_back(k);
    }
    // The lowest share solved first (compared as fractions; a question no run counted last).
    std::stable_sort(
        quiz.mostMissedFirst.begin(), quiz.mostMissedFirst.end(), [&](size_t a, size_t b) {
            const QuestionSummary &qa = quiz.questions[a], &qb = quiz.questions[b];
            // This must be settled before the fractions: with no rows both products below are 0,
            // so such a question would seem equal to each of the others and the sort would have no
            // consistent order.
            if ((qa.rows == 0) != (qb.rows == 0)) return qb.rows == 0;
            // Cross-multiplied to avoid division: 1 of 2 against 2 of 3 compares 1 * 3 with 2 * 2,
            // and 3 < 4 puts the first question ahead.
            return static_cast<long>(qa.solved) * qb.rows < static_cast<long>(qb.solved) * qa.rows;
        });
    return quiz;
}

} // namespace

// Works in one pass over the rows, with the first of several equal rows kept and the others just
// counted as duplicates. Duplicates must go before the grouping, or a file given twice would
// double the sums.
ClassOverview summarise(const std::vector<ResultRow>& rows, RunsCounted runs) {
    ClassOverview overview;
    overview.runs = runs;
    std::set<std::vector<std::string>> seen;
    std::vector<std::string> quizOrder;
    std::map<std::string, std::vector<const ResultRow*>> quizRows;
    for (const ResultRow& r : rows) {
        const std::string run =
            r.run.empty() ? r.file + "\n" + r.date + "\n" + r.time + "\n" + r.name : r.run;
        // Points, tries and the other fields are not compared, so a row differing only in those
        // still counts as met before. Keeping the three parts apart in a vector means their texts
        // cannot run together into a false match.
        if (!seen.insert({run, r.question, r.answer}).second) {
            ++overview.duplicates;
            continue;
        }
        ++overview.rows;
        // The prefixes keep a quiz without a key from falling together with one whose key reads
        // like its name.
        const std::string quiz = r.key.empty() ? "name\n" + r.quiz : "key\n" + r.key;
        // The map sorts by these group names, so the order in which the quizzes were met is kept
        // beside it.
        if (!quizRows.count(quiz)) quizOrder.push_back(quiz);
        quizRows[quiz].push_back(&r);
    }
    for (const std::string& quiz : quizOrder)
        overview.quizzes.push_back(summariseQuiz(quizRows[quiz], runs));
    return overview;
}

namespace {

std::string percent(int part, int whole) {
    char text[16];
    // Adding half the whole rounds to the nearest percent in integers: 2 of 3 gives (200 + 1) / 3
    // = 67. A whole of 0 gives "0 %".
    std::snprintf(text, sizeof text, "%d %%", whole == 0 ? 0 : (part * 100 + whole / 2) / whole);
    return text;
}

// 7 tries in 3 rows, 2.333 as a mean, come out as "2,3".
std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ','); // German numbers
    return s;
}

// Gives the letters with their counts, such as "E (3), A (1)", or "-" when none was recorded.
std::string wrongText(const QuestionSummary& q) {
    std::string text;
    for (const auto& [letter, count] : q.commonWrong)
        text += (text.empty() ? "" : ", ") + std::string(1, letter) + " (" + std::to_string(count) +
                ")";
    return text.empty() ? "-" : text;
}

std::string quizTitle(const QuizSummary& q) {
    std::string title = q.name.empty() ? "Quiz ohne Namen" : "Quiz \u201E" + q.name + "\u201C";
    if (!q.key.empty()) title += " (Kennung " + q.key + ")";
    return title;
}

std::string datesOf(const QuizSummary& q) {
    return q.firstDate == q.lastDate ? q.firstDate : q.firstDate + " bis " + q.lastDate;
}

std::string runsWord(RunsCounted runs) {
    return runs == RunsCounted::First  ? "der erste Lauf jedes Schülers"
           : runs == RunsCounted::Best ? "der beste Lauf jedes Schülers"
                                       : "alle Läufe";
}

// Goes into the HTML page without escaping, so it must stay free of markup characters.
constexpr const char* LEGEND = "\u2713 gelöst, Z Zeit um, M Monster, V verlassen, \u2717 nicht "
                               "gelöst; die Zahl: Versuche";

// Text from a file as a terminal may print it: control characters (C0, DEL and C1, which
// a terminal takes as commands) become '?'.
std::string printable(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 the C1 characters are 0xC2 followed by 0x80 to 0x9F. The pair becomes one '?'
        // and its second byte is skipped. Other characters beginning with 0xC2 pass unchanged.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            shown += '?';
            ++i;
        } else {
            shown += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
        }
    }
    return shown;
}

// The characters of UTF-8 text (its bytes that begin one).
size_t characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Printable text filled with blanks to a width of characters, on the left or the right.
std::string column(const std::string& text, size_t width, bool right = false) {
    const std::string shown = printable(text);
    const size_t n = characters(shown);
    const std::string fill(n < width ? width - n : 0, ' ');
    return right ? fill + shown : shown + fill;
}

// Each character is replaced once, so the "&" of an inserted "&lt;" is not escaped again. The
// single quote is left as it is, so attributes filled with this must stand in double quotes.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : printable(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string filesLine(const std::vector<std::string>& files) {
    return std::to_string(files.size()) + (files.size() == 1 ? " Datei" : " Dateien");
}

size_t nameWidth(const QuizSummary& q) {
    // 4 is the length of the heading "Name", the least the column needs. Names are measured after
    // printable, as column will print them.
    size_t width = 4;
    for (const PupilSummary& p : q.pupils) width = std::max(width, characters(printable(p.name)));
    return width;
}

std::string quizText(const QuizSummary& q) {
    std::string text = printable(quizTitle(q)) + ", " + printable(datesOf(q)) + ": " +
                       std::to_string(q.pupils.size()) + " Schüler, " +
                       std::to_string(q.questions.size()) + " Fragen, " + std::to_string(q.rows) +
                       " Zeilen\n\n";
    const size_t w = nameWidth(q);
    text += column("Name", w) + "  Läufe  gelöst  Anteil  Punkte  Sekunden\n";
    for (const PupilSummary& p : q.pupils) {
        const std::string solved = std::to_string(p.solved) + "/" + std::to_string(p.questions);
        // The widths 5, 6, 6, 6 and 8 are the lengths of the headings Läufe, gelöst, Anteil,
        // Punkte and Sekunden, so the numbers end below their headings.
        text += column(p.name, w) + "  " + column(std::to_string(p.runs), 5, true) + "  " +
                column(solved, 6, true) + "  " + column(percent(p.solved, p.questions), 6, true) +
                "  " + column(std::to_string(p.points), 6, true) + "  " +
                column(std::to_string(p.seconds), 8, true) +
                (p.needsHelp ? "  braucht Hilfe" : "") + "\n";
    }
    text += std::string("\nJede Frage jedes Schülers (") + LEGEND + ")\n" + column("Name", w);
    // One width serves the whole grid. It grows with the longest cell, for example to 5 for
    // "✓1/Z2" when several runs count.
    size_t cellWidth = 3;
    for (const PupilSummary& p : q.pupils)
        for (const std::string& cell : p.cells) cellWidth = std::max(cellWidth, characters(cell));
    for (size_t k = 0; k < q.questions.size(); ++k)
        text += " " + column(std::to_string(k + 1), cellWidth, true);
    text += "\n";
    for (const PupilSummary& p : q.pupils) {
        text += column(p.name, w);
        for (const std::string& cell : p.cells)
            text += " " + column(cell.empty() ? "-" : cell, cellWidth, true);
        text += "\n";
    }
    text += "\nFragen, die am wenigsten gelösten zuerst: gelöst, Versuche und Sekunden im "
            "Mittel, häufigste falsche Buchstaben\n";
    // The number printed is the question's column in the grid above, not its rank in this list, so
    // the two can be matched.
    for (const size_t k : q.mostMissedFirst) {
        const QuestionSummary& s = q.questions[k];
        text += column(std::to_string(k + 1) + ".", 3, true) + " " + printable(s.question) + " (" +
                printable(s.answer) + "): " + percent(s.solved, s.rows) + " von " +
                std::to_string(s.rows) + ", " + oneDecimal(s.meanTries) + " Versuche, " +
                oneDecimal(s.meanSeconds) + " s, falsch: " + printable(wrongText(s)) + "\n";
    }
    return text;
}

} // namespace

std::string overviewText(const ClassOverview& o, const std::vector<std::string>& files) {
    std::string text = "Klassenübersicht: " + filesLine(files) + ", " + std::to_string(o.rows) +
                       " Zeilen (" + std::to_string(o.duplicates) + " doppelte nicht gezählt), " +
                       std::to_string(o.quizzes.size()) +
                       (o.quizzes.size() == 1 ? " Quiz" : " verschiedene Quiz") +
                       "; gezählt wird " + runsWord(o.runs) + "\n";
    for (const QuizSummary& q : o.quizzes) text += "\n" + quizText(q);
    return text;
}

// Builds the page as one string with its style inside. Text from rows and file names goes through
// htmlEscaped, while numbers and fixed words are added directly.
std::string overviewHtml(const ClassOverview& o, const std::vector<std::string>& files) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">\n"
        "<title>Klassenübersicht</title>\n<style>\n"
        "@page { size: A4; margin: 15mm; }\n"
        "@page grid { size: A4 landscape; margin: 12mm; }\n"
        "body { font-family: sans-serif; color: #000; background: #fff; font-size: 11pt; }\n"
        "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
        "th, td { border: 1px solid #777; padding: 2px 6px; text-align: left; }\n"
        "td.n, td.c { text-align: right; white-space: nowrap; } td.c { text-align: center; }\n"
        "tr.help td:first-child { font-weight: bold; }\n"
        "section.grid { page: grid; } section.quiz { page-break-before: auto; }\n"
        "thead { display: table-header-group; } tr { page-break-inside: avoid; }\n"
        ".small { font-size: 9pt; color: #333; }\n"
        "</style></head><body>\n<h1>Klassenübersicht</h1>\n<p>";
    html += std::to_string(o.rows) + " Zeilen aus " + filesLine(files);
    if (o.duplicates > 0) html += " (" + std::to_string(o.duplicates) + " doppelte nicht gezählt)";
    html += "; gezählt wird " + runsWord(o.runs) + ".</p>\n";
    for (const QuizSummary& q : o.quizzes) {
        html += "<section class=\"quiz\">\n<h2>" + htmlEscaped(quizTitle(q)) + "</h2>\n<p>" +
                htmlEscaped(datesOf(q)) + ": " + std::to_string(q.pupils.size()) + " Schüler, " +
                std::to_string(q.questions.size()) + " Fragen</p>\n";
        html += "<h3>Schüler</h3>\n<table><thead><tr><th>Name</th><th>Läufe</th><th>gelöst</th>"
                "<th>Anteil</th><th>Punkte</th><th>Sekunden</th><th></th></tr></thead><tbody>\n";
        for (const PupilSummary& p : q.pupils)
            html += std::string("<tr") + (p.needsHelp ? " class=\"help\"" : "") + "><td>" +
                    htmlEscaped(p.name) + "</td><td class=\"n\">" + std::to_string(p.runs) +
                    "</td><td class=\"n\">" + std::to_string(p.solved) + " von " +
                    std::to_string(p.questions) + "</td><td class=\"n\">" +
                    percent(p.solved, p.questions) + "</td><td class=\"n\">" +
                    std::to_string(p.points) + "</td><td class=\"n\">" + std::to_string(p.seconds) +
                    "</td><td>" + (p.needsHelp ? "braucht Hilfe" : "") + "</td></tr>\n";
        html += "</tbody></table>\n<h3>Fragen, die am wenigsten gelösten zuerst</h3>\n"
                "<table><thead><tr><th>Nr.</th><th>Frage</th><th>Antwort</th><th>gelöst</th>"
                "<th>Versuche</th><th>Sekunden</th><th>häufigste falsche Buchstaben</th></tr>"
                "</thead><tbody>\n";
        for (const size_t k : q.mostMissedFirst) {
            const QuestionSummary& s = q.questions[k];
            html += "<tr><td class=\"n\">" + std::to_string(k + 1) + "</td><td>" +
                    htmlEscaped(s.question) + "</td><td>" + htmlEscaped(s.answer) +
                    "</td><td class=\"n\">" + percent(s.solved, s.rows) + " von " +
                    std::to_string(s.rows) + "</td><td class=\"n\">" + oneDecimal(s.meanTries) +
                    "</td><td class=\"n\">" + oneDecimal(s.meanSeconds) + "</td><td>" +
                    htmlEscaped(wrongText(s)) + "</td></tr>\n";
        }
        // The grid has its own section because the style ties section.grid to the landscape page,
        // which leaves more room for one column per question.
        html += "</tbody></table>\n</section>\n<section class=\"grid\">\n<h3>" +
                htmlEscaped(quizTitle(q)) + ": jede Frage</h3>\n<p class=\"small\">" + LEGEND +
                "</p>\n<table><thead><tr><th>Name</th>";
        // The heading shows just the number to keep columns narrow; the question's text is in the
        // title attribute and, for print, in the table before.
        for (size_t k = 0; k < q.questions.size(); ++k)
            html += "<th title=\"" + htmlEscaped(q.questions[k].question) + "\">" +
                    std::to_string(k + 1) + "</th>";
        html += "</tr></thead><tbody>\n";
        for (const PupilSummary& p : q.pupils) {
            html += "<tr><td>" + htmlEscaped(p.name) + "</td>";
            // Each pupil has a cell for each question, empty ones included, so the rows line up
            // with the headings without looking up indexes.
            for (const std::string& cell : p.cells)
                html += "<td class=\"c\">" + htmlEscaped(cell.empty() ? "-" : cell) + "</td>";
            html += "</tr>\n";
        }
        html += "</tbody></table>\n</section>\n";
    }
    html += "<p class=\"small\">Dateien: ";
    for (size_t i = 0; i < files.size(); ++i) html += (i ? ", " : "") + htmlEscaped(files[i]);
    html += "</p>\n</body></html>\n";
    return html;
}
