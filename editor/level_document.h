// The editing core's document as the Qt views see it: it tells them when the level was
// set anew or the steps changed, and it remembers the file's stamp on disk.
#pragma once

#include "edit_document.h"
#include "edit_rules.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class LevelDocument final : public QObject {
    Q_OBJECT
  public:
    EditDocument edit;
    EditLevel& level = edit.level;

    // The file's modification time and size when it was read or written: a file that
    // differs now was changed by someone else.
    struct DiskStamp {
        qint64 modifiedMs = -1;
        qint64 size = -1;
        bool operator==(const DiskStamp&) const = default;
    };
    DiskStamp stamp;
    static DiskStamp stampOf(const QString& file);

    bool hasLevel() const { return level.hasLevel(); }
    int size() const { return level.n; } // the border's index, -1 before a level
    QString fileName() const { return QString::fromStdString(edit.fileName); }
    void setFileName(const QString& name) { edit.fileName = name.toStdString(); }
    QString text(int field) const; // 0-2 the question's lines, 3 the answer
    void setText(int field, const QString& text);

    // The edit rules (edit_rules.h) on the level: true when it changed.
    bool paint(EditTool tool, int letter, EditButton button, int x, int y) {
        return paintCell(level, tool, letter, button, x, y);
    }
    bool moveObject(int fx, int fy, int tx, int ty) { return ::moveObject(level, fx, fy, tx, ty); }
    // Grows or shrinks the level; the caller records the step.
    bool resize(int newN, int dx, int dy);
    void newLevel(int n);
    void loaded(const EditLevel& read, const QString& name, const QByteArray& bytes);
    void saved(const QString& name);

    // What changed since the last step becomes one (see EditDocument::record).
    void record(const QString& text, int mergeId = -1);
    void undo();
    void redo();
    bool modified() const { return edit.modified(); }
    void setClean();
    int steps() const { return edit.history().count(); }
    // The level as it stands; a state put back without a step (a shape starting again).
    EditLevel snapshot() const { return level; }
    void restore(const EditLevel& state);
    void replaceBy(const EditLevel& state, const QString& text);

    LevelData data() const { return edit.data(); }
    QByteArray bytes() const;
    QByteArray onDisk() const;

  signals:
    // The level was set anew (undo, redo, load, new, a generated maze): views redraw.
    void changed();
    // The steps changed (a step, undo, redo, saved): the caption, the recovery copy and
    // the findings follow.
    void stepsChanged();
};
