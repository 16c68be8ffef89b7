#include "level_document.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUndoCommand>

#include <algorithm>

namespace {

constexpr int MONSTER_CODE = 27; // a snapshot cell's object code for a monster

// One step of the undo stack: the state before and after it.
class SnapshotStep final : public QUndoCommand {
  public:
    SnapshotStep(LevelDocument* document, EditorSnapshot before, EditorSnapshot after,
                 const QString& text, int mergeId)
        : QUndoCommand(text), document_(document), before_(std::move(before)),
          after_(std::move(after)), mergeId_(mergeId) {}
    // A step that replaced the level (a new one) also brings its file's name back.
    void carryFileNames(const QString& before, const QString& after) {
        carriesFile_ = true;
        fileBefore_ = before;
        fileAfter_ = after;
    }
    // Pushing it does not apply it again: the document already holds the state after.
    void redo() override {
        if (pushed_) {
            if (carriesFile_) document_->fileName = fileAfter_;
            document_->restore(after_);
        }
        pushed_ = true;
    }
    void undo() override {
        if (carriesFile_) document_->fileName = fileBefore_;
        document_->restore(before_);
    }
    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const SnapshotStep*>(other)->after_;
        setObsolete(after_ == before_);
        return true;
    }

  private:
    LevelDocument* document_;
    EditorSnapshot before_, after_;
    int mergeId_;
    bool pushed_ = false;
    bool carriesFile_ = false;
    QString fileBefore_, fileAfter_;
};

} // namespace

LevelDocument::LevelDocument() {
    undo_.setUndoLimit(1000);
    committed_ = snapshot();
}

bool LevelDocument::resize(int newN, int dx, int dy) {
    if (n < 0 || newN < 10 || newN > 27 || newN >= EDITOR_CELLS) return false;
    const EditorLevel old = level;
    const int oldN = n;
    level.clearGrid();
    n = newN;
    level.buildBorder(n);
    for (int x = 1; x < oldN; ++x)
        for (int y = 1; y < oldN; ++y) {
            const int nx = x + dx, ny = y + dy;
            if (nx <= 0 || ny <= 0 || nx >= n || ny >= n) continue;
            level.mauern[nx][ny] = old.mauern[x][y] && !old.rand[x][y];
            level.objekte[nx][ny] = old.objekte[x][y];
        }
    emit changed();
    return true;
}

bool LevelDocument::moveObject(int fx, int fy, int tx, int ty) {
    const auto inside = [this](int x, int y) {
        return x > 0 && y > 0 && x < n && y < n && x < EDITOR_CELLS && y < EDITOR_CELLS;
    };
    if (!inside(fx, fy) || !inside(tx, ty) || (tx == level.start && ty == level.start))
        return false;
    obj& from = level.objekte[fx][fy];
    obj& to = level.objekte[tx][ty];
    if (!from.belegt || to.belegt || level.mauern[tx][ty]) return false;
    to = from;
    from.belegt = false;
    return true;
}

bool LevelDocument::paint(EditTool tool, int letter, EditButton button, int x, int y) {
    // Only the level's own cells 0..n: a stroke dragged past the grid's edge stops there.
    if (x < 0 || y < 0 || x > n || y > n || x >= EDITOR_CELLS || y >= EDITOR_CELLS) return false;
    bool& wall = level.mauern[x][y];
    obj& o = level.objekte[x][y];
    const bool border = level.rand[x][y];
    if (x == level.start && y == level.start) {
        // What stands on the start cell would kill the player on arrival: Clear takes it
        // away; nothing can be put there.
        if (button != EditButton::Clear || !(o.belegt || (wall && !border))) return false;
        o.belegt = false;
        if (!border) wall = false;
        return true;
    }
    switch (tool) {
    case EditTool::Wall:
        if (o.belegt) return false;
        if (button == EditButton::Put) {
            if (wall) return false;
            wall = true;
            return true;
        }
        if (border || !wall) return false;
        wall = false;
        return true;
    case EditTool::Monster:
    case EditTool::Letter: {
        const QString typ = tool == EditTool::Monster ? QStringLiteral("m") : QStringLiteral("o");
        if (wall || (o.belegt && o.typ != typ)) return false;
        if (button == EditButton::Clear) {
            if (!o.belegt) return false;
            o.belegt = false;
            return true;
        }
        const int nr = tool == EditTool::Monster ? 0 : std::clamp(letter, 0, 25) + 1;
        if (o.belegt && o.nr == nr) return false;
        o.belegt = true;
        o.typ = typ;
        o.nr = nr;
        return true;
    }
    }
    return false;
}

void LevelDocument::newLevel(int size) {
    const QString before = fileName;
    level.clearGrid();
    for (QString& f : frage) f.clear();
    antwort.clear();
    n = size;
    if (n >= 0) level.buildBorder(n);
    fileName.clear();
    emit changed();
    // A step of its own: Ctrl+Z brings the level before back, with its file's name.
    const EditorSnapshot now = snapshot();
    if (now == committed_) return;
    auto* step = new SnapshotStep(this, committed_, now, QStringLiteral("Neues Level"), -1);
    step->carryFileNames(before, fileName);
    undo_.push(step);
    committed_ = now;
}

void LevelDocument::loaded(const EditorLevel& read, const LoadedLevel& texts, const QString& name,
                           const QByteArray& bytes) {
    onDisk = bytes;
    level = read;
    for (int i = 0; i < 3; ++i) frage[i] = texts.frage[i];
    antwort = texts.antwort;
    n = texts.size - 1;
    level.buildBorder(n);
    fileName = name;
    stamp = stampOf(name);
    // The file as read is where the steps begin.
    undo_.clear();
    committed_ = snapshot();
    undo_.setClean();
    emit changed();
}

LevelDocument::DiskStamp LevelDocument::stampOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return {};
    return {info.lastModified().toMSecsSinceEpoch(), info.size()};
}

void LevelDocument::saved(const QString& name) {
    fileName = name;
    stamp = stampOf(name);
    onDisk = bytes();
    record(QStringLiteral("Text"));
    undo_.setClean();
}

EditorSnapshot LevelDocument::snapshot() const {
    EditorSnapshot state;
    state.cells.resize(EDITOR_CELLS * EDITOR_CELLS);
    char* cell = state.cells.data();
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const obj& o = level.objekte[x][y];
            const int object = !o.belegt                     ? 0
                               : o.typ == QLatin1String("m") ? MONSTER_CODE
                                                             : std::clamp(o.nr, 1, 26);
            *cell++ = static_cast<char>((level.mauern[x][y] ? 1 : 0) | (level.rand[x][y] ? 2 : 0) |
                                        object << 2);
        }
    for (int i = 0; i < 3; ++i) state.frage[i] = frage[i];
    state.antwort = antwort;
    state.n = n;
    return state;
}

void LevelDocument::restore(const EditorSnapshot& state) {
    const char* cell = state.cells.constData();
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const int bits = static_cast<unsigned char>(*cell++);
            const int object = bits >> 2;
            level.mauern[x][y] = bits & 1;
            level.rand[x][y] = bits & 2;
            obj& o = level.objekte[x][y];
            o.belegt = object != 0;
            if (object == MONSTER_CODE) {
                o.typ = QStringLiteral("m");
                o.nr = 0;
            } else if (object != 0) {
                o.typ = QStringLiteral("o");
                o.nr = object;
            }
        }
    for (int i = 0; i < 3; ++i) frage[i] = state.frage[i];
    antwort = state.antwort;
    n = state.n;
    committed_ = state;
    emit changed();
}

void LevelDocument::replaceBy(const EditorSnapshot& state, const QString& text) {
    const EditorSnapshot before = committed_;
    restore(state);
    committed_ = before;
    record(text);
}

void LevelDocument::record(const QString& text, int mergeId) {
    EditorSnapshot now = snapshot();
    if (now == committed_) return;
    undo_.push(new SnapshotStep(this, committed_, now, text, mergeId));
    committed_ = std::move(now);
}

LevelData LevelDocument::data() const {
    return editorLevelData(level, frage, antwort, n);
}

QByteArray LevelDocument::bytes() const {
    return writeEditorLevel(level, frage, antwort, n);
}
