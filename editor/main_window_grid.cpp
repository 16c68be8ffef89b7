// The window's grid: drawing the level with its route and marks, the mouse and the
// keyboard's cell turned into the editing core's edits (a click, a stroke, a shape, a
// dragged object or region), the clipboard's regions, zoom, the status line and F1.
#include "main_window.h"

#include "levelfile/level_limits.h"

#include <algorithm>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>

void TTobralux::drawLabyrinth() {
    // The route follows every edit: it is found anew for each drawing (at most about
    // 12 ms for an open 34 x 34 level with eleven letters).
    const bool route = WegZeigen->isChecked() && document.hasLevel();
    if (route) route_ = routeOverlay(document.data());
    drawGrid(PB->canvas(), document,
             {gridPixels_ * zoom_, largeCells(), highlight_, font(), route ? &route_ : nullptr,
              Form->currentIndex() == static_cast<int>(GridShape::Select) ? selection_ : QRect()});
    placeCursor();
    PB->update();
    const int objects = document.hasLevel() ? objectCount(level) : 0;
    Objekte->setText(QStringLiteral("Objekte: %1 / %2").arg(objects).arg(MAX_LEVEL_OBJECTS));
    Objekte->setStyleSheet(objects >= MAX_LEVEL_OBJECTS ? QStringLiteral("color: #c00000;")
                                                        : QString());
}

void TTobralux::placeCursor() {
    const int n = sizeN(), s = n + 1 > 0 ? PB->height() / (n + 1) : 0;
    PB->setCursorCell(document.hasLevel() && s > 0
                          ? QRect(cursor_.x() * s, PB->height() - (cursor_.y() + 1) * s, s, s)
                          : QRect());
}

bool TTobralux::largeCells() const {
    return gridHasLargeCells(sizeN(), gridPixels_ * zoom_);
}

void TTobralux::PBMouseDown(Qt::MouseButton button, int x, int y) {
    const int n = sizeN();
    if (n + 1 <= 0) return;
    const int s = PB->height() / (n + 1);
    if (s <= 0 || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    const QPoint cell(std::clamp(x / s, 0, n), std::clamp(n - y / s, 0, n));
    const bool moved = cell != cursor_;
    cursor_ = cell;
    if (Form->currentIndex() != static_cast<int>(GridShape::Pen)) {
        shapeEdit(button, cell);
        return;
    }
    if (editCell(button, x / s, n - y / s) || moved) drawLabyrinth();
    // A click is a step of its own; a stroke becomes one when the button is let go.
    if (!PB->stroking()) recordEdit(QStringLiteral("Zeichnen"));
}

void TTobralux::shapeEdit(Qt::MouseButton button, QPoint cell) {
    const auto shape = static_cast<GridShape>(Form->currentIndex());
    const bool pressed = !shapeStarted_;
    if (pressed) {
        shapeStarted_ = true;
        shapeStart_ = {cell.x(), cell.y()};
        shapeBase_ = document.snapshot();
    }
    // A press inside the chosen region takes it along: the region follows the pointer, cut
    // from where it was (one step when the button is let go).
    if (shape == GridShape::Select && pressed) {
        draggedRegion_ = selection_.contains(cell) ? selection_ : QRect();
    }
    if (shape == GridShape::Select && !draggedRegion_.isEmpty()) {
        const QRect& r = draggedRegion_;
        const int dx = cell.x() - shapeStart_.first, dy = cell.y() - shapeStart_.second;
        document.restore(shapeBase_);
        if (dx != 0 || dy != 0) moveRegion(level, r.x(), r.y(), r.width(), r.height(), dx, dy);
        selection_ = r.translated(dx, dy);
        drawLabyrinth();
        if (!PB->stroking()) { // let go at once: a click in the region moves nothing
            shapeStarted_ = false;
            draggedRegion_ = QRect();
        }
        return;
    }
    if (shape == GridShape::Select) { // the region follows the pointer; nothing changes
        selection_ = QRect(
            QPoint(std::min(shapeStart_.first, cell.x()), std::min(shapeStart_.second, cell.y())),
            QPoint(std::max(shapeStart_.first, cell.x()), std::max(shapeStart_.second, cell.y())));
        drawLabyrinth();
        if (!PB->stroking()) shapeStarted_ = false;
        return;
    }
    if (!pressed && shape == GridShape::Fill) return; // a fill is done where it began
    if (!pressed && shape == GridShape::Move) {
        // The object follows the pointer over free cells.
        if (document.moveObject(shapeStart_.first, shapeStart_.second, cell.x(), cell.y())) {
            shapeStart_ = {cell.x(), cell.y()};
            drawLabyrinth();
        }
        return;
    }
    if (!pressed) document.restore(shapeBase_); // the shape follows the pointer
    const auto kindAt = [this](int x, int y) { return cellKind(level, x, y); };
    const auto cells = shapeCells(shape, shapeStart_, {cell.x(), cell.y()}, kindAt, sizeN());
    // A shape of letters or monsters beyond the game's 19 objects puts none, and says why.
    const bool objects = !Mauer->isChecked() && button == Qt::LeftButton;
    int added = 0;
    for (const auto& [x, y] : cells)
        added += objects && level.inside(x, y) && !level.isStart(x, y) &&
                 cellKind(level, x, y) == FREE_KIND;
    if (objectCount(level) + added > MAX_LEVEL_OBJECTS) {
        drawLabyrinth();
        Feld->setText(QStringLiteral("Die Form setzt nichts: %1 neue Objekte, Platz für %2 "
                                     "(höchstens %3)")
                          .arg(added)
                          .arg(MAX_LEVEL_OBJECTS - objectCount(level))
                          .arg(MAX_LEVEL_OBJECTS));
    } else {
        for (const auto& [x, y] : cells) editCell(button, x, y);
        drawLabyrinth();
    }
    if (!PB->stroking()) { // a press without a stroke (a click the mouse did not hold)
        shapeStarted_ = false;
        recordEdit(Form->currentText());
    }
}

void TTobralux::showCellAt(int px, int py) {
    const int n = sizeN(), s = n + 1 > 0 ? PB->height() / (n + 1) : 0;
    if (px < 0 || s <= 0 || !document.hasLevel()) {
        Feld->clear();
        return;
    }
    const int x = px / s, y = n - py / s;
    if (x < 0 || y < 0 || x > n || y > n) {
        Feld->clear();
        return;
    }
    const QString what =
        level.isStart(x, y)   ? QStringLiteral("Start")
        : level.border(x, y)  ? QStringLiteral("Rand")
        : level.wall(x, y)    ? QStringLiteral("Mauer")
        : level.monster(x, y) ? QStringLiteral("Monster")
        : level.letter(x, y)
            ? QStringLiteral("Buchstabe %1").arg(QChar('A' + level.letter(x, y) - 1))
            : QStringLiteral("frei");
    Feld->setText(QStringLiteral("Feld (%1, %2): %3").arg(x).arg(y).arg(what));
}

void TTobralux::copySelection(bool cut) {
    const QRect& r = selection_;
    if (!document.hasLevel() || r.isEmpty()) return;
    const GridClip clip = copyRegion(level, r.x(), r.y(), r.width(), r.height());
    if (clip.width == 0) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(clipText(clip)));
    if (!cut) return;
    clearRegion(level, r.x(), r.y(), r.width(), r.height());
    drawLabyrinth();
    recordEdit(QStringLiteral("Ausschneiden"));
}

void TTobralux::pasteCells() {
    GridClip clip;
    if (!document.hasLevel() ||
        !parseClip(QGuiApplication::clipboard()->text().toStdString(), &clip))
        return;
    pasteRegion(level, clip, cursor_.x(), cursor_.y());
    selection_ = QRect(cursor_.x(), cursor_.y(), clip.width, clip.height);
    drawLabyrinth();
    recordEdit(QStringLiteral("Einfügen"));
}

void TTobralux::zoomBy(int steps) {
    const int zoom = std::clamp(zoom_ + steps, 1, MAX_ZOOM);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    sizePaintBox(sizeN());
    drawLabyrinth();
    // The cell cursor stays in view.
    const int n = sizeN(), s = n + 1 > 0 ? PB->height() / (n + 1) : 0;
    static_cast<QScrollArea*>(Panel1)->ensureVisible(cursor_.x() * s + s / 2,
                                                     PB->height() - cursor_.y() * s - s / 2, s, s);
}

void TTobralux::showKeys() {
    dialogs_->inform(
        this,
        QStringLiteral(
            "Tasten des Editors\n\n"
            "Raster (ein Klick gibt ihm die Tastatur): Pfeiltasten bewegen das Feld, Leertaste "
            "setzt, Entf oder Rücktaste löscht; 1/2/3 oder W/B/M wählen Mauer, Buchstabe, "
            "Monster; mit Buchstabe wählt ein getippter Buchstabe ihn.\n"
            "Maus: links setzt, rechts löscht; \"Form\": Stift Alt+S, Rechteck Alt+R, Linie "
            "Alt+L, Füllen Alt+F, Verschieben Alt+V, Auswahl Alt+A.\n\n"
            "Strg+N neu, Strg+O laden, Strg+S speichern, Strg+Umschalt+S speichern unter, "
            "Strg+Q beenden\n"
            "Strg+Z rückgängig, Strg+Umschalt+Z oder Strg+Y wiederholen\n"
            "Strg+C, Strg+X, Strg+V: die Auswahl kopieren, ausschneiden, am Feld einfügen; "
            "aus der Auswahl heraus gezogen wandert sie mit ihren Feldern\n"
            "Größe: \"14\" und Enter ändert die Größe, \"14 2 1\" schiebt das Innere dabei "
            "um 2 nach rechts und 1 nach oben\n"
            "Strg+R Weg zeigen, Strg+Mausrad oder Strg +/- vergrößern und verkleinern, F5 "
            "Probespiel, F1 diese Liste"));
}

void TTobralux::nextAnswerLetter() {
    const int next = ::nextAnswerLetter(level);
    if (next >= 0) Buchst->setCurrentIndex(next);
}

bool TTobralux::editCell(Qt::MouseButton button, int x, int y) {
    const EditTool tool = Mauer->isChecked()       ? EditTool::Wall
                          : Buchstabe->isChecked() ? EditTool::Letter
                                                   : EditTool::Monster;
    const EditButton edit = button == Qt::LeftButton ? EditButton::Put : EditButton::Clear;
    const bool changed = document.paint(tool, Buchst->currentIndex(), edit, x, y);
    if (changed && tool == EditTool::Letter && edit == EditButton::Put &&
        Form->currentIndex() == static_cast<int>(GridShape::Pen))
        nextAnswerLetter();
    return changed;
}
