// The editor's side of the level file: its arrays, reading a file into them and
// writing them out in the exact column format the game reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int EDITOR_CELLS = 100;
// The largest file the editor reads: a full level is under 9 KB.
constexpr qsizetype MAX_EDITOR_FILE_BYTES = 1024 * 1024;

// One cell's letter or monster.
struct obj {
    QString typ; // "o" letter, "m" monster
    int nr = 0;  // 1..26 for A..Z, 0 for a monster
    bool belegt = false;
};

struct EditorLevel {
    bool mauern[EDITOR_CELLS][EDITOR_CELLS] = {};
    obj objekte[EDITOR_CELLS][EDITOR_CELLS];
    bool rand[EDITOR_CELLS][EDITOR_CELLS] = {};
    int start = 2;

    // Walls, borders and objects cleared (typ and nr of objects stay behind).
    void clearGrid();
    // Walls and border marks on the ring of a maze of size n; nothing for n < 0.
    void buildBorder(int n);
};

// Delphi-style integer of a text: leading blanks, an optional sign, the digits that
// follow; 0 when there are none.
int textToInt(const QString& text);
// Whether a text is a whole number as the size dialog accepts it: leading blanks,
// an optional sign, digits to the end.
bool isWholeNumber(const QString& text, int* value);
// A question field as written: centred in 35 columns, then 50 blanks.
QString questionLine(const QString& text);
// Windows-1252 both ways.
QString fromWindows1252(const QByteArray& bytes);
QByteArray toWindows1252(const QString& text);
// The characters of a text that Windows-1252 cannot hold, each once, in order.
QString outsideWindows1252(const QString& text);

struct LoadedLevel {
    QString frage[3];
    QString antwort;
    int size = 0;        // N, cells per side
    QStringList skipped; // lines that were not taken, with the reason
    bool utf8 = false;   // the file was UTF-8 (a text editor's), read as such
};

// Reads a level file's bytes into the arrays (after clearing them) and the texts.
LoadedLevel readEditorLevel(const QByteArray& bytes, EditorLevel* level);
// The file's bytes: three question lines, ";", the answer, N = n + 1, then a line end
// before each object line and each wall line, x then y.
QByteArray writeEditorLevel(const EditorLevel& level, const QString frage[3],
                            const QString& antwort, int n);
