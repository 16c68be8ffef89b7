#include "quiz/results_overview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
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

std::string percent(int part, int whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%d %%", whole == 0 ? 0 : (part * 100 + whole / 2) / whole);
    return text;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ','); // German numbers
    return s;
}

std::string wrongText(const QuestionSummary& q) {
    std::string text;
    for (const auto& [letter, count] : q.commonWrong)
        text += (text.empty() ? "" : ", ") + std::string(1, letter) + " (" + std::to_string(count) +
                ")";
    return text.empty() ? "-" : text;
}

} // namespace

ClassOverview summarise(const std::vector<ResultRow>& rows) {
    ClassOverview overview;
    std::set<std::vector<std::string>> seen;
    std::map<std::string, PupilSummary> pupils;
    std::vector<QuestionSummary> questions;
    std::map<std::pair<std::string, std::string>, size_t> questionIndex;
    std::vector<std::map<char, int>> wrong;
    std::vector<int> tries, seconds;
    std::map<std::string, std::vector<std::string>> devicesOf; // per name, in order met
    for (const ResultRow& r : rows) {
        const std::string run =
            r.run.empty() ? r.file + "\n" + r.date + "\n" + r.time + "\n" + r.name : r.run;
        if (!seen.insert({run, r.question, r.answer}).second) {
            ++overview.duplicates;
            continue;
        }
        ++overview.rows;
        std::vector<std::string>& devices = devicesOf[r.name];
        auto device = std::find(devices.begin(), devices.end(), r.device);
        if (device == devices.end()) device = devices.insert(devices.end(), r.device);
        const size_t nth = static_cast<size_t>(device - devices.begin());
        const std::string pupil = nth == 0 ? r.name : r.name + " (" + std::to_string(nth + 1) + ")";
        PupilSummary& p = pupils[pupil];
        p.name = pupil;
        ++p.questions;
        p.solved += r.solved ? 1 : 0;
        p.points += r.points;
        p.seconds += r.seconds;
        const auto id = std::make_pair(r.question, r.answer);
        auto at = questionIndex.find(id);
        if (at == questionIndex.end()) {
            at = questionIndex.emplace(id, questions.size()).first;
            QuestionSummary q;
            q.question = r.question;
            q.answer = r.answer;
            questions.push_back(q);
            wrong.emplace_back();
            tries.push_back(0);
            seconds.push_back(0);
        }
        const size_t k = at->second;
        ++questions[k].rows;
        questions[k].solved += r.solved ? 1 : 0;
        tries[k] += r.tries;
        seconds[k] += r.seconds;
        for (const char c : r.wrongEaten) ++wrong[k][c];
    }
    for (size_t k = 0; k < questions.size(); ++k) {
        QuestionSummary& q = questions[k];
        q.meanTries = static_cast<double>(tries[k]) / q.rows;
        q.meanSeconds = static_cast<double>(seconds[k]) / q.rows;
        std::vector<std::pair<char, int>> letters(wrong[k].begin(), wrong[k].end());
        std::stable_sort(letters.begin(), letters.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (letters.size() > 3) letters.resize(3);
        q.commonWrong = letters;
    }
    for (auto& [name, p] : pupils) overview.pupils.push_back(p);
    overview.questions = questions;
    return overview;
}

namespace {

// Text from a file as a terminal may print it: control characters (C0, DEL and C1, which
// a terminal takes as commands) become '?'.
std::string printable(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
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

} // namespace

std::string overviewText(const ClassOverview& o, const std::vector<std::string>& files) {
    char line[512];
    std::string text;
    std::snprintf(line, sizeof line,
                  "Klassenübersicht: %zu %s, %d Zeilen (%d doppelte nicht gezählt), %zu "
                  "Schüler, %zu Fragen\n\n",
                  files.size(), files.size() == 1 ? "Datei" : "Dateien", o.rows, o.duplicates,
                  o.pupils.size(), o.questions.size());
    text += line;
    text += "Name       Fragen  gelöst  Punkte  Sekunden\n";
    for (const PupilSummary& p : o.pupils) {
        std::snprintf(line, sizeof line, "%-10s %6d  %6d  %6d  %8d\n", printable(p.name).c_str(),
                      p.questions, p.solved, p.points, p.seconds);
        text += line;
    }
    text += "\nFrage (Antwort): gelöst, Versuche und Sekunden im Mittel, häufigste falsche "
            "Buchstaben\n";
    for (const QuestionSummary& q : o.questions)
        text += printable(q.question) + " (" + printable(q.answer) +
                "): " + percent(q.solved, q.rows) + " von " + std::to_string(q.rows) + ", " +
                oneDecimal(q.meanTries) + " Versuche, " + oneDecimal(q.meanSeconds) +
                " s, falsch: " + printable(wrongText(q)) + "\n";
    return text;
}

std::string overviewHtml(const ClassOverview& o, const std::vector<std::string>& files) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">\n"
        "<title>Klassenübersicht</title>\n<style>\n"
        "@page { size: A4; margin: 15mm; }\n"
        "body { font-family: sans-serif; color: #000; background: #fff; font-size: 11pt; }\n"
        "table { border-collapse: collapse; width: 100%; margin-bottom: 1.5em; }\n"
        "th, td { border: 1px solid #777; padding: 2px 6px; text-align: left; }\n"
        "td.n { text-align: right; }\n"
        "thead { display: table-header-group; } tr { page-break-inside: avoid; }\n"
        "</style></head><body>\n<h1>Klassenübersicht</h1>\n<p>";
    html += std::to_string(o.rows) + " Zeilen aus " + std::to_string(files.size()) +
            (files.size() == 1 ? " Datei" : " Dateien");
    if (o.duplicates > 0) html += " (" + std::to_string(o.duplicates) + " doppelte nicht gezählt)";
    html += ": ";
    for (size_t i = 0; i < files.size(); ++i) html += (i ? ", " : "") + htmlEscaped(files[i]);
    html += "</p>\n<h2>Schüler</h2>\n<table><thead><tr><th>Name</th><th>Fragen</th>"
            "<th>gelöst</th><th>Punkte</th><th>Sekunden</th></tr></thead><tbody>\n";
    for (const PupilSummary& p : o.pupils)
        html += "<tr><td>" + htmlEscaped(p.name) + "</td><td class=\"n\">" +
                std::to_string(p.questions) + "</td><td class=\"n\">" + std::to_string(p.solved) +
                "</td><td class=\"n\">" + std::to_string(p.points) + "</td><td class=\"n\">" +
                std::to_string(p.seconds) + "</td></tr>\n";
    html += "</tbody></table>\n<h2>Fragen</h2>\n<table><thead><tr><th>Frage</th><th>Antwort</th>"
            "<th>gelöst</th><th>Versuche</th><th>Sekunden</th><th>häufigste falsche "
            "Buchstaben</th></tr></thead><tbody>\n";
    for (const QuestionSummary& q : o.questions)
        html += "<tr><td>" + htmlEscaped(q.question) + "</td><td>" + htmlEscaped(q.answer) +
                "</td><td class=\"n\">" + percent(q.solved, q.rows) + " von " +
                std::to_string(q.rows) + "</td><td class=\"n\">" + oneDecimal(q.meanTries) +
                "</td><td class=\"n\">" + oneDecimal(q.meanSeconds) + "</td><td>" +
                htmlEscaped(wrongText(q)) + "</td></tr>\n";
    html += "</tbody></table>\n</body></html>\n";
    return html;
}
