// The editor's edit rules on the level document, without widgets or pixels: a table of
// (tool, button, cell) → what the cell holds after it.
#include "level_document.h"

#include <QtTest>

namespace {

// '.' free, '#' wall, 'A'-'Z' a letter, 'M' a monster.
char cellOf(const LevelDocument& d, int x, int y) {
    const obj& o = d.level.objekte[x][y];
    if (o.belegt) return o.typ == QLatin1String("m") ? 'M' : static_cast<char>('A' + o.nr - 1);
    return d.level.mauern[x][y] ? '#' : '.';
}

// A level of size 10 with a wall at (5, 5), a B at (6, 6) and a monster at (7, 7).
void furnish(LevelDocument& d) {
    d.newLevel(10);
    d.paint(EditTool::Wall, 0, EditButton::Put, 5, 5);
    d.paint(EditTool::Letter, 1, EditButton::Put, 6, 6);
    d.paint(EditTool::Monster, 0, EditButton::Put, 7, 7);
}

} // namespace

class LevelDocumentTest : public QObject {
    Q_OBJECT
  private slots:
    void editRules() {
        const EditTool W = EditTool::Wall, L = EditTool::Letter, M = EditTool::Monster;
        const EditButton put = EditButton::Put, clear = EditButton::Clear;
        const struct {
            EditTool tool;
            int letter; // 0 A .. 25 Z
            EditButton button;
            int x, y;
            char after;
            bool changed;
        } cases[] = {
            {W, 0, put, 4, 4, '#', true},
            {W, 0, put, 5, 5, '#', false},
            {W, 0, put, 6, 6, 'B', false},
            {W, 0, clear, 5, 5, '.', true},
            {W, 0, clear, 0, 3, '#', false},
            {W, 0, clear, 10, 10, '#', false}, // the border
            {L, 2, put, 4, 4, 'C', true},
            {L, 3, put, 6, 6, 'D', true},
            {L, 1, put, 6, 6, 'B', false},
            {L, 2, put, 7, 7, 'M', false},
            {L, 2, put, 5, 5, '#', false},
            {L, 0, clear, 6, 6, '.', true},
            {L, 0, clear, 7, 7, 'M', false},
            {M, 0, put, 4, 4, 'M', true},
            {M, 0, put, 6, 6, 'B', false},
            {M, 0, put, 5, 5, '#', false},
            {M, 0, clear, 7, 7, '.', true},
            {M, 0, clear, 6, 6, 'B', false},
            {W, 0, put, 2, 2, '.', false},
            {L, 0, put, 2, 2, '.', false}, // the start cell
            {M, 0, put, 2, 2, '.', false},
            {W, 0, put, -1, 3, '?', false},
            {W, 0, put, 3, EDITOR_CELLS, '?', false},
        };
        for (const auto& c : cases) {
            LevelDocument d;
            furnish(d);
            const bool changed = d.paint(c.tool, c.letter, c.button, c.x, c.y);
            const QByteArray what = QByteArray::number(static_cast<int>(c.tool)) + " " +
                                    QByteArray::number(c.x) + "," + QByteArray::number(c.y);
            QVERIFY2(changed == c.changed, what.constData());
            if (c.after != '?') QVERIFY2(cellOf(d, c.x, c.y) == c.after, what.constData());
        }
    }

    // What stands on the start cell is taken away by Clear whatever the tool; its border
    // (none at 2, 2) would stay.
    // A level grows or shrinks with its inside moved by an offset: what lands inside the
    // new border stays, the old border goes, the size is checked; one step to undo.
    void resizeKeepsTheInsideAtItsOffset() {
        const struct {
            int size, dx, dy;
            bool done;
            char at55, at66, at77, at10_5; // the cells after it
            int n;
        } cases[] = {
            {14, 0, 0, true, '#', 'B', 'M', '.', 14},  // grown: the old border's cell is free
            {10, 0, 0, true, '#', 'B', 'M', '#', 10},  // the same size
            {14, 1, 1, true, '.', '#', 'B', '.', 14},  // moved up and right by one
            {8, 0, 0, false, '#', 'B', 'M', '#', 10},  // too small: nothing changes
            {28, 0, 0, false, '#', 'B', 'M', '#', 10}, // too large
        };
        for (const auto& c : cases) {
            LevelDocument d;
            furnish(d);
            d.record(QStringLiteral("furnished"));
            QCOMPARE(d.resize(c.size, c.dx, c.dy), c.done);
            QCOMPARE(d.n, c.n);
            QCOMPARE(cellOf(d, 5, 5), c.at55);
            QCOMPARE(cellOf(d, 6, 6), c.at66);
            QCOMPARE(cellOf(d, 7, 7), c.at77);
            QCOMPARE(cellOf(d, 10, 5), c.at10_5);
            QVERIFY(d.level.rand[c.n][3] && d.level.mauern[c.n][3]); // the new border
            const int steps = d.undoStack().count();
            d.record(QStringLiteral("Größe"));
            QCOMPARE(d.undoStack().count(), steps + (c.done && c.size != 10 ? 1 : 0));
            if (d.undoStack().count() == steps) continue;
            d.undoStack().undo();
            QCOMPARE(d.n, 10);
            QCOMPARE(cellOf(d, 6, 6), 'B');
        }
        // Shrunk below what the inside holds: the outer part goes.
        LevelDocument d;
        furnish(d);
        QVERIFY(d.resize(10, -2, -2));
        QCOMPARE(cellOf(d, 3, 3), '#');
        QCOMPARE(cellOf(d, 4, 4), 'B');
        QCOMPARE(cellOf(d, 5, 5), 'M');
    }

    void clearTakesWhatStandsOnTheStartCell() {
        for (const char what : {'#', 'A', 'M'}) {
            LevelDocument d;
            d.newLevel(10);
            if (what == '#')
                d.level.mauern[2][2] = true;
            else {
                d.level.objekte[2][2] = {what == 'M' ? QStringLiteral("m") : QStringLiteral("o"),
                                         what == 'M' ? 0 : 1, true};
            }
            QVERIFY(d.paint(EditTool::Letter, 0, EditButton::Clear, 2, 2));
            QCOMPARE(cellOf(d, 2, 2), '.');
            QVERIFY(!d.paint(EditTool::Letter, 0, EditButton::Clear, 2, 2));
        }
    }

    // A stroke is one step: the cells of a drag, recorded when the button is let go.
    void aStrokeIsOneStepAndUndoRestoresIt() {
        LevelDocument d;
        d.newLevel(12);
        d.undoStack().setClean();
        const EditorSnapshot before = d.snapshot();
        for (int x = 3; x <= 8; ++x) QVERIFY(d.paint(EditTool::Wall, 0, EditButton::Put, x, 6));
        d.record(QStringLiteral("Zeichnen"));
        QCOMPARE(d.undoStack().count(), 2); // "Neues Level" and the stroke
        QVERIFY(d.modified());
        d.undoStack().undo();
        QVERIFY(d.snapshot() == before);
        QVERIFY(!d.modified());
        d.undoStack().redo();
        for (int x = 3; x <= 8; ++x) QCOMPARE(cellOf(d, x, 6), '#');
        // Typing in one field merges into one step until another edit comes between.
        for (const char* text : {"W", "WA", "WAL"}) {
            d.antwort = QString::fromLatin1(text);
            d.record(QStringLiteral("Text"), 4);
        }
        QCOMPARE(d.undoStack().count(), 3);
        d.undoStack().undo();
        QCOMPARE(d.antwort, QString());
    }
};

QTEST_GUILESS_MAIN(LevelDocumentTest)
#include "level_document_test.moc"
