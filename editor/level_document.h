// The level being edited, apart from any widget: its cells, texts and size, the file it
// came from, the steps to undo, and the rules of editing the grid. The views show it and
// turn clicks and typing into its operations.
#pragma once

#include "level_text.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>

// What the grid's mouse puts: the kind chosen beside the grid.
enum class EditTool { Wall, Letter, Monster };
// The left button puts, the right one clears.
enum class EditButton { Put, Clear };

// Everything an edit can change, compact: a byte per cell (bit 0 wall, bit 1 border,
// bits 2-7 the object: 0 none, 1-26 a letter, 27 a monster), the texts and the size.
struct EditorSnapshot {
    QByteArray cells;
    QString frage[3], antwort;
    int n = -1;
    bool operator==(const EditorSnapshot&) const = default;
};

class LevelDocument final : public QObject {
    Q_OBJECT
  public:
    LevelDocument();

    EditorLevel level;
    QString frage[3];
    QString antwort;
    // The border's index: cells 0..n; -1 before a level was made or loaded.
    int n = -1;
    QString fileName;  // the file loaded or last saved
    QByteArray onDisk; // that file's bytes as read or written (the checks' subject while
                       // nothing changed: their line numbers are the file's)
    // The file's modification time and size when it was read or written: a file that
    // differs now was changed by someone else.
    struct DiskStamp {
        qint64 modifiedMs = -1;
        qint64 size = -1;
        bool operator==(const DiskStamp&) const = default;
    };
    DiskStamp stamp;
    static DiskStamp stampOf(const QString& file);

    bool hasLevel() const { return n >= 0; }
    // The edit rules of a click or of a cell of a stroke at (x, y): true when it changed.
    // Nothing is put on the start cell; Clear takes from it what is not border. Walls go
    // only on free cells, letters and monsters only where no wall or other kind stands;
    // the border stays.
    bool paint(EditTool tool, int letter, EditButton button, int x, int y);
    // Moves the letter or monster at (fx, fy) to (tx, ty), a free cell inside the border
    // that is not the start: true when it moved.
    bool moveObject(int fx, int fy, int tx, int ty);
    // The level at size newN (10..27 as a new level), the old inside moved by (dx, dy):
    // what lands inside the new border stays, the rest goes; the start cell stays where
    // the player starts. False for a size out of range. The caller records the step.
    bool resize(int newN, int dx, int dy);
    // A new level of size n: its border, no texts. One step to undo.
    void newLevel(int n);
    // The level read from a file; the steps begin anew there.
    void loaded(const EditorLevel& read, const LoadedLevel& texts, const QString& name,
                const QByteArray& bytes);
    // Saved to name: the steps so far are what the file holds.
    void saved(const QString& name);

    // Makes what changed since the last step one step to undo (named by text); steps with
    // the same merge id (typing in one field) become one until another edit comes between.
    void record(const QString& text, int mergeId = -1);
    QUndoStack& undoStack() { return undo_; }
    bool modified() const { return !undo_.isClean(); }
    EditorSnapshot snapshot() const;
    // Shows a state (undo and redo); changed() tells the views.
    void restore(const EditorSnapshot& state);
    // Takes a state as one new step (named by text), e.g. edits brought back after a crash.
    void replaceBy(const EditorSnapshot& state, const QString& text);

    // The level as the level library holds it, and the file's bytes.
    LevelData data() const;
    QByteArray bytes() const;

  signals:
    // The document was set anew (undo, redo, load, new, a generated maze): views redraw.
    void changed();

  private:
    QUndoStack undo_;
    EditorSnapshot committed_; // the state after the last step
};
