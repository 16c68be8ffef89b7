#include "level_text.h"

#include "levelfile/level_write.h"
#include "levelfile/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Leading and trailing blanks and control characters removed.
QString trimmed(const QString& s) {
    int from = 0, to = static_cast<int>(s.size());
    while (from < to && s[from].unicode() <= 0x20) ++from;
    while (to > from && s[to - 1].unicode() <= 0x20) --to;
    return s.mid(from, to - from);
}

QString fromCodePoints(const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// A question line's bytes: UTF-8 when the file's question was written so, else
// Windows-1252 as the game reads it.
QString questionText(const std::string& bytes, bool utf8) {
    std::u32string text;
    if (utf8 && decodeUtf8(bytes, &text)) return fromCodePoints(text);
    return fromCodePoints(fromWindows1252(bytes));
}

// "Zeile N: Problem" in the reader's German.
QString lineProblem(const LevelProblem& problem) {
    const QString text = QString::fromStdString(problem.german);
    return problem.line > 0 ? QStringLiteral("Zeile %1: %2").arg(problem.line).arg(text) : text;
}

} // namespace

void EditorLevel::clearGrid() {
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            mauern[x][y] = false;
            rand[x][y] = false;
            objekte[x][y].belegt = false;
        }
}

void EditorLevel::buildBorder(int n) {
    if (n < 0) return;
    const int last = n < EDITOR_CELLS ? n : EDITOR_CELLS - 1;
    for (int k = 0; k <= last; ++k) {
        for (auto [x, y] : {std::pair{k, last}, {k, 0}, {last, k}, {0, k}}) {
            mauern[x][y] = true;
            rand[x][y] = true;
        }
    }
}

int textToInt(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        if (value < 1000000000) value = value * 10 + (text[i].unicode() - '0');
    return static_cast<int>(negative ? -value : value);
}

bool isWholeNumber(const QString& text, int* value) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    const int digitsFrom = i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
    if (i == digitsFrom || i != text.size() || i - digitsFrom > 9) return false;
    *value = textToInt(text);
    return true;
}

QString outsideWindows1252(const QString& text) {
    QString missing;
    for (char32_t c : text.toStdU32String())
        if (!inWindows1252(c) && !missing.contains(fromCodePoints(std::u32string(1, c))))
            missing += fromCodePoints(std::u32string(1, c));
    return missing;
}

namespace {

// What a file is when it is plainly no level text: empty, a picture, UTF-16 text or other
// binary data; empty for text.
QString fileKindProblem(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QStringLiteral("die Datei ist leer");
    const auto starts = [&](const char* magic, qsizetype length) {
        return bytes.size() >= length && std::memcmp(bytes.constData(), magic, length) == 0;
    };
    if (starts("\x89PNG", 4) || starts("\xFF\xD8\xFF", 3) || starts("GIF8", 4))
        return QStringLiteral("das ist eine Bilddatei, keine Level-Datei");
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2))
        return QStringLiteral("das ist UTF-16-Text; eine Level-Datei ist Text in Windows-1252 "
                              "(oder UTF-8)");
    const qsizetype zeros = bytes.count('\0');
    if (zeros > 0) {
        // Every other byte zero: UTF-16 without its mark.
        if (zeros * 3 >= bytes.size())
            return QStringLiteral("das ist wohl UTF-16-Text; eine Level-Datei ist Text in "
                                  "Windows-1252 (oder UTF-8)");
        return QStringLiteral("das ist keine Textdatei (sie enthält Null-Bytes)");
    }
    return {};
}

} // namespace

LoadedLevel readEditorLevel(const QByteArray& bytes, EditorLevel* level, const QString& name) {
    LoadedLevel loaded;
    level->clearGrid();
    loaded.refusal = fileKindProblem(bytes);
    if (!loaded.refusal.isEmpty()) return loaded;
    const std::string file = name.toStdString();
    const LevelData data =
        parseLevel(std::string(bytes.constData(), static_cast<size_t>(bytes.size())), file);
    if (!data.complete) {
        loaded.refusal = data.problems.empty() ? QStringLiteral("keine Level-Datei")
                                               : lineProblem(data.problems.front());
        return loaded;
    }
    loaded.isLevel = true;
    // A level saved by a text editor in UTF-8 (non-ASCII bytes that decode as UTF-8)
    // keeps its umlauts; the game's own files are Windows-1252.
    std::string question;
    for (const std::string& line : data.questionLines) question += line + "\n";
    std::u32string decoded;
    bool nonAscii = false;
    for (char c : question) nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    loaded.utf8 = nonAscii && decodeUtf8(question, &decoded);
    // What was not taken, in the file's line order.
    std::vector<std::pair<int, QString>> skipped;
    for (size_t i = 0; i < data.questionLines.size(); ++i) {
        if (i < 3)
            loaded.frage[i] = trimmed(questionText(data.questionLines[i], loaded.utf8));
        else
            skipped.push_back(
                {data.questionLineNumbers[i], QStringLiteral("Zeile %1: mehr als drei Fragezeilen")
                                                  .arg(data.questionLineNumbers[i])});
    }
    loaded.antwort =
        QString::fromLatin1(data.answer.data(), static_cast<qsizetype>(data.answer.size()));
    loaded.size = data.size;
    for (const LevelProblem& p : data.problems) skipped.push_back({p.line, lineProblem(p)});
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, text] : skipped) loaded.skipped << text;
    // Parts outside the grid (named among the problems) are not taken: they could be
    // neither seen nor removed, and saving drops them.
    const int last = data.size - 1;
    for (const LevelObject& o : data.objects) {
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (x > last || y > last) continue;
        obj& cell = level->objekte[x][y];
        cell.typ = QString(QLatin1Char(o.kind));
        cell.nr = o.model;
        cell.belegt = true;
    }
    for (const LevelWall& w : data.walls)
        if (w.x <= last && w.y <= last) level->mauern[w.x][w.y] = true;
    return loaded;
}

LevelData editorLevelData(const EditorLevel& level, const QString frage[3], const QString& antwort,
                          int n) {
    LevelData data;
    // The file's code page; characters it lacks are refused before saving, here they
    // become '?'.
    const auto fileText = [](const QString& text) {
        std::string bytes;
        char32_t missing = 0;
        for (char32_t c : text.toStdU32String()) {
            std::string one;
            bytes += toWindows1252(std::u32string(1, c), &one, &missing) ? one : "?";
        }
        return bytes;
    };
    for (int i = 0; i < 3; ++i) data.questionLines.push_back(fileText(frage[i]));
    data.answer = fileText(antwort);
    data.size = n + 1;
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const obj& o = level.objekte[x][y];
            if (!o.belegt) continue;
            LevelObject lo;
            lo.kind = o.typ == QLatin1String("o") ? 'o' : 'm';
            lo.model = o.nr;
            lo.x = static_cast<float>(x) + 0.5f;
            lo.y = static_cast<float>(y) + 0.5f;
            if (lo.kind == 'o')
                lo.letter = static_cast<char>('A' + (o.nr >= 1 && o.nr <= 26 ? o.nr - 1 : 0));
            data.objects.push_back(lo);
        }
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y)
            if (level.mauern[x][y]) data.walls.push_back({x, y, 0});
    return data;
}

QByteArray writeEditorLevel(const EditorLevel& level, const QString frage[3],
                            const QString& antwort, int n) {
    const std::string text = levelFileText(editorLevelData(level, frage, antwort, n));
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
