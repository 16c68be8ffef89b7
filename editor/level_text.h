// The editor's side of the level file: its arrays (a cell each for wall, border and
// object) and the conversion to and from the level library's LevelData, which reads
// and writes the file.
#pragma once

#include "levelfile/level_limits.h"
#include "levelfile/level_read.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int EDITOR_CELLS = LEVEL_GRID_CELLS;
// The largest file the editor reads: the game's limit.
constexpr qsizetype MAX_EDITOR_FILE_BYTES = static_cast<qsizetype>(MAX_LEVEL_FILE_BYTES);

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
    int start = START_CELL;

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
// The characters of a text that Windows-1252 cannot hold, each once, in order.
QString outsideWindows1252(const QString& text);

struct LoadedLevel {
    bool isLevel = false; // false: the bytes are not a level; refusal says why
    QString refusal;
    QString frage[3];
    QString antwort;
    int size = 0;        // N, cells per side
    QStringList skipped; // lines that were not taken, with the reason
    bool utf8 = false;   // the question was UTF-8 (a text editor's), read as such
};

// Reads a level file's bytes (as the game reads them) into the arrays, after clearing
// them, and the texts. name names the file in messages.
LoadedLevel readEditorLevel(const QByteArray& bytes, EditorLevel* level,
                            const QString& name = QStringLiteral("Level"));
// The level as the level library holds it: the walls and objects of cells 0..n.
LevelData editorLevelData(const EditorLevel& level, const QString frage[3], const QString& antwort,
                          int n);
// The file's bytes: three question lines, ";", the answer, N = n + 1, then a line end
// before each object line and each wall line, x then y.
QByteArray writeEditorLevel(const EditorLevel& level, const QString frage[3],
                            const QString& antwort, int n);
