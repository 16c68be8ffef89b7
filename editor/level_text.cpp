#include "level_text.h"

#include <QStringDecoder>

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F; 0 where the code page has none.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QString CRLF = QStringLiteral("\r\n");

QString number2(int v) {
    return (v < 10 ? QStringLiteral(" ") : QString()) + QString::number(v);
}

// Leading and trailing blanks and control characters removed.
QString trimmed(const QString& s) {
    int from = 0, to = static_cast<int>(s.size());
    while (from < to && s[from].unicode() <= 0x20) ++from;
    while (to > from && s[to - 1].unicode() <= 0x20) --to;
    return s.mid(from, to - from);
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

QString questionLine(const QString& text) {
    const int length = static_cast<int>(text.size());
    const int lead = length > 35 ? 0 : (35 - length) / 2;
    return QString(lead, QLatin1Char(' ')) + text + QString(50, QLatin1Char(' '));
}

QString fromWindows1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0 && CP1252_HIGH[b - 0x80] != 0)
            s += QChar(CP1252_HIGH[b - 0x80]);
        else
            s += QChar(b);
    }
    return s;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            byte = static_cast<char>(u);
        else
            for (int k = 0; k < 32; ++k)
                if (CP1252_HIGH[k] == u && u != 0) byte = static_cast<char>(0x80 + k);
        out += byte;
    }
    return out;
}

QString outsideWindows1252(const QString& text) {
    QString missing;
    for (QChar ch : text)
        if (toWindows1252(QString(ch)) == "?" && ch != QLatin1Char('?') && !missing.contains(ch))
            missing += ch;
    return missing;
}

LoadedLevel readEditorLevel(const QByteArray& bytes, EditorLevel* level) {
    LoadedLevel loaded;
    level->clearGrid();
    // A level saved by a text editor in UTF-8 (non-ASCII bytes that decode as UTF-8)
    // keeps its umlauts; the game's own files are Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    bool nonAscii = false;
    for (char c : bytes) nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    loaded.utf8 = nonAscii && !utf8.hasError();
    QStringList lines = (loaded.utf8 ? asUtf8 : fromWindows1252(bytes)).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    auto line = [&](int k) {
        return k < lines.size() ? lines[k] : QString();
    }; // missing lines read empty
    for (int i = 0; i < 3; ++i) loaded.frage[i] = trimmed(line(i));
    loaded.antwort = line(4);
    loaded.size = textToInt(line(5));
    if (loaded.size < 1 || loaded.size > EDITOR_CELLS) {
        loaded.skipped
            << QStringLiteral("Zeile 6: Größe %1 liegt nicht zwischen 1 und 100").arg(loaded.size);
        loaded.size = loaded.size < 1 ? 1 : EDITOR_CELLS;
    }
    for (int k = 6; k < lines.size(); ++k) {
        const QString& l = lines[k];
        const QString where = QStringLiteral("Zeile %1: ").arg(k + 1);
        if (trimmed(l).isEmpty()) {
            if (k + 1 < lines.size() || !l.isEmpty())
                loaded.skipped << where + QStringLiteral("leere Zeile");
            continue;
        }
        if (l[0] == QLatin1Char('o') || l[0] == QLatin1Char('m')) {
            if (l.size() < 11) {
                loaded.skipped << where + QStringLiteral("Objektzeile zu kurz");
                continue;
            }
            const int x = textToInt(l.mid(4, 2)), y = textToInt(l.mid(9, 2)),
                      nr = textToInt(l.mid(1, 2));
            if (x < 0 || y < 0 || x >= EDITOR_CELLS || y >= EDITOR_CELLS) {
                loaded.skipped
                    << where + QStringLiteral("Feld (%1, %2) außerhalb 0 bis 99").arg(x).arg(y);
                continue;
            }
            if (l[0] == QLatin1Char('o') && (nr < 1 || nr > 26)) {
                loaded.skipped << where + QStringLiteral("Buchstabe %1 außerhalb 1 bis 26").arg(nr);
                continue;
            }
            obj& o = level->objekte[x][y];
            o.typ = l.left(1);
            o.nr = nr;
            o.belegt = true;
        } else {
            if (l.size() < 5) {
                loaded.skipped << where + QStringLiteral("Mauerzeile zu kurz");
                continue;
            }
            const int x = textToInt(l.mid(0, 2)), y = textToInt(l.mid(3, 2));
            if (x < 0 || y < 0 || x >= EDITOR_CELLS || y >= EDITOR_CELLS) {
                loaded.skipped
                    << where + QStringLiteral("Feld (%1, %2) außerhalb 0 bis 99").arg(x).arg(y);
                continue;
            }
            level->mauern[x][y] = true;
        }
    }
    return loaded;
}

QByteArray writeEditorLevel(const EditorLevel& level, const QString frage[3],
                            const QString& antwort, int n) {
    QString out;
    for (int i = 0; i < 3; ++i) out += questionLine(frage[i]) + CRLF;
    out += QStringLiteral(";") + CRLF;
    out += antwort + CRLF;
    out += QString::number(n + 1);
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const obj& o = level.objekte[x][y];
            if (!o.belegt) continue;
            QString line = CRLF + o.typ + number2(o.nr);
            line += (x < 10 ? QStringLiteral(", ") : QStringLiteral(",")) + QString::number(x) +
                    QStringLiteral(".5");
            line += (y < 10 ? QStringLiteral(", ") : QStringLiteral(",")) + QString::number(y) +
                    QStringLiteral(".5,  0");
            if (o.typ == QLatin1String("o")) {
                const int index = o.nr >= 1 && o.nr <= 26 ? o.nr - 1 : 0;
                line += QLatin1Char(',') + QChar(QLatin1Char(static_cast<char>('A' + index)));
            }
            out += line;
        }
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y)
            if (level.mauern[x][y]) out += CRLF + number2(x) + QLatin1Char(',') + number2(y);
    return toWindows1252(out);
}
