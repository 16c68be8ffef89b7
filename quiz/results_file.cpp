#include "quiz/results_file.h"

#include "levelfile/text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string_view>

namespace {

constexpr const char* UTF8_BOM = "\xEF\xBB\xBF";
constexpr const char* FORMULA_STARTS = "=+-@\t\r";

bool startsLikeFormula(const std::string& text) {
    return !text.empty() && text[0] != '\0' && std::strchr(FORMULA_STARTS, text[0]) != nullptr;
}

std::string csvField(const std::string& utf8) {
    const std::string text = startsLikeFormula(utf8) ? "'" + utf8 : utf8;
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The lines of the text: CR LF, LF; a line break inside quotes belongs to its field.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))) {
            if (c == '\r') ++i;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// A field written with the formula guard as it was before.
std::string unguarded(const std::string& field) {
    if (field.size() >= 2 && field[0] == '\'' && std::strchr(FORMULA_STARTS, field[1]) != nullptr)
        return field.substr(1);
    return field;
}

bool number(const std::string& text, int* value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::stoi(text);
    return true;
}

// The first line of every form of the file: its first five columns.
bool isHeader(const std::string& line, char separator = ';') {
    const std::vector<std::string> f = resultsFields(line, separator);
    if (f.size() < OLDEST_RESULTS_COLUMNS) return false;
    for (size_t i = 0; i < 5; ++i)
        if (f[i] != RESULTS_COLUMNS[i]) return false;
    return true;
}

// The separator a spreadsheet saved the file with: the character after the first
// column's title (';' as written, ',' or a tab when saved again).
char separatorOf(const std::string& firstLine) {
    const std::string first = RESULTS_COLUMNS[0];
    const size_t at = firstLine.compare(0, 1, "\"") == 0 ? first.size() + 2 : first.size();
    return at < firstLine.size() && (firstLine[at] == ',' || firstLine[at] == '\t') ? firstLine[at]
                                                                                    : ';';
}

// The text as UTF-8: a file saved again as Windows-1252 (what a spreadsheet's "CSV"
// does) is converted, so its umlauts are the same questions and names as before.
std::string asUtf8(const std::string& bytes) {
    std::u32string text;
    if (decodeUtf8(bytes, &text))
        return bytes.compare(0, 3, UTF8_BOM) == 0 ? bytes.substr(3) : bytes;
    return utf8Of(fromWindows1252(bytes));
}

} // namespace

std::string resultsHeader() {
    std::string header;
    for (size_t i = 0; i < RESULTS_COLUMN_COUNT; ++i)
        header += (i == 0 ? "" : ";") + std::string(RESULTS_COLUMNS[i]);
    return header + "\r\n";
}

std::string resultsLine(const ResultRow& row) {
    const std::string fields[] = {
        row.date,
        row.time,
        row.name,
        row.question,
        row.answer,
        row.solved ? "ja" : "nein",
        std::to_string(row.tries),
        std::to_string(row.seconds),
        std::to_string(row.wrongLetters),
        std::to_string(row.points),
        std::to_string(row.pausedSeconds),
        row.wrongEaten,
        row.run,
        row.device,
        row.reason,
        row.quiz,
        row.key,
    };
    static_assert(std::size(fields) == RESULTS_COLUMN_COUNT);
    std::string line;
    for (size_t i = 0; i < std::size(fields); ++i)
        line += (i == 0 ? "" : ";") + csvField(fields[i]);
    return line + "\r\n";
}

std::vector<std::string> resultsFields(const std::string& line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool readResultsFile(const std::string& bytes, const std::string& file,
                     std::vector<ResultRow>* rows, std::string* problem) {
    const std::vector<std::string> lines = linesOf(asUtf8(bytes));
    const char separator = lines.empty() ? ';' : separatorOf(lines[0]);
    if (lines.empty() || !isHeader(lines[0], separator)) {
        *problem = file + ": not a results file of tobralux (its first line is not the header "
                          "\"Datum;Uhrzeit;Name;Frage;Antwort;...\")";
        return false;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> f = resultsFields(lines[i], separator);
        ResultRow row;
        const bool columns = f.size() >= OLDEST_RESULTS_COLUMNS;
        if (columns) {
            row.date = f[0];
            row.time = f[1];
            row.name = unguarded(f[2]);
            row.question = unguarded(f[3]);
            row.answer = unguarded(f[4]);
            row.solved = f[5] == "ja";
        }
        if (!columns || (f[5] != "ja" && f[5] != "nein") || !number(f[6], &row.tries) ||
            !number(f[7], &row.seconds) || !number(f[8], &row.wrongLetters) ||
            (f.size() > 9 && !number(f[9], &row.points)) ||
            (f.size() > 10 && !number(f[10], &row.pausedSeconds))) {
            *problem = file + ":" + std::to_string(i + 1) + ": not a results line";
            return false;
        }
        std::string* const rest[] = {&row.wrongEaten, &row.run,  &row.device,
                                     &row.reason,     &row.quiz, &row.key};
        for (size_t k = 11; k < f.size() && k - 11 < std::size(rest); ++k)
            *rest[k - 11] = unguarded(f[k]);
        row.file = file;
        rows->push_back(row);
    }
    return true;
}

std::string resultsWithRows(const std::string& stored, const std::vector<ResultRow>& rows) {
    std::string text = stored;
    if (text.empty()) text = std::string(UTF8_BOM) + resultsHeader();
    // An older header (fewer columns) becomes today's: the old lines read on as before.
    const size_t start = text.compare(0, 3, UTF8_BOM) == 0 ? 3 : 0;
    const size_t end = text.find("\r\n", start);
    const std::string first = end == std::string::npos ? "" : text.substr(start, end - start);
    if (first.find('\n') == std::string::npos && isHeader(first))
        text.replace(start, end + 2 - start, resultsHeader());
    if (text.back() != '\n') text += "\r\n";
    for (const ResultRow& row : rows) text += resultsLine(row);
    return text;
}

std::string mergedResultsText(const std::string& stored, const std::string& here) {
    std::vector<ResultRow> a, b;
    std::string problem;
    if (!readResultsFile(stored, "", &a, &problem)) return here;
    if (!readResultsFile(here, "", &b, &problem)) return stored;
    std::set<std::string> have;
    for (const ResultRow& row : a) have.insert(resultsLine(row));
    std::vector<ResultRow> added;
    for (const ResultRow& row : b)
        if (have.insert(resultsLine(row)).second) added.push_back(row);
    return added.empty() ? stored : resultsWithRows(stored, added);
}

bool lastRunOf(const std::string& bytes, LastRun* last) {
    std::vector<ResultRow> rows;
    std::string problem;
    if (!readResultsFile(bytes, "", &rows, &problem) || rows.empty()) return false;
    const ResultRow& end = rows.back();
    *last = {};
    for (const ResultRow& r : rows) {
        const bool sameRun = end.run.empty()
                                 ? r.date == end.date && r.time == end.time && r.name == end.name
                                 : r.run == end.run;
        if (sameRun) last->run.push_back(r);
        if (r.name == end.name && r.device == end.device) last->pupilRows.push_back(r);
    }
    return true;
}

bool pupilNameOf(const std::string& typed, std::string* name) {
    std::u32string text, kept;
    if (!decodeUtf8(typed, &text)) return false;
    bool letterOrDigit = false;
    for (const char32_t c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            std::u32string_view(U"ÄÖÜäöüß").find(c) != std::u32string_view::npos;
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != ' ' && c != '-') return false;
        letterOrDigit = letterOrDigit || letter || digit;
        if (c == ' ' && (kept.empty() || kept.back() == ' ')) continue;
        kept += c;
    }
    if (!kept.empty() && kept.back() == ' ') kept.pop_back();
    if (!letterOrDigit || kept.size() > PUPIL_NAME_MAX) return false;
    *name = utf8Of(kept);
    return true;
}

std::string randomId() {
    std::random_device device;
    const uint64_t value = (static_cast<uint64_t>(device()) << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
