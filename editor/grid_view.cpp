/*
 * Draws a level into an image and turns mouse, wheel and keys into signals. drawGrid paints in
 * layers, later ones covering earlier ones: cells, start cell, grid lines, route, selection,
 * highlight. PaintBox shows that image and draws the focus frame and the cell cursor over it on
 * the widget, so moving the cursor leaves the image untouched. A stroke runs from the press,
 * through mouseDown signals along the way, to strokeEnded; the box itself never edits the level.
 */
#include "grid_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor WALL_GREEN(0, 128, 0);
const QColor LETTER_RED(255, 0, 0);
const QColor MONSTER_BLUE(0, 0, 255);
const QColor EMPTY_WHITE(255, 255, 255);
const QColor START_BLACK(0, 0, 0);
const QColor GRID_GREY(200, 200, 200);
const QColor HIGHLIGHT_ORANGE(255, 150, 0);
const QColor FOCUS_BLUE(0, 90, 200);
const QColor OUT_OF_REACH_GREY(150, 150, 150);
const QColor ROUTE_YELLOW(255, 220, 0);
const QColor UNFAIR_ROUTE_ORANGE(255, 120, 0);
const QColor MARK_BLACK(0, 0, 0);

QString letterText(int index) {
    return QString(QLatin1Char(static_cast<char>('A' + std::clamp(index, 0, 25))));
}

// A letter large, bold and centred in its square.
void drawLetter(QPainter& p, const QRect& square, int index, const QFont& font) {
    QFont big = font;
    big.setBold(true);
    // Seven tenths of the square's height, at least 8 pixels: a square of 40 gives letters of 28.
    big.setPixelSize(std::max(8, square.height() * 7 / 10));
    p.setFont(big);
    p.setPen(Qt::black);
    p.drawText(square, Qt::AlignCenter, letterText(index));
    p.setFont(font);
}

} // namespace

// Compares whole pixels per cell, so a slightly larger grid may not count: with n = 19, 410 pixels
// still give 20 per cell as 400 do, while 420 give 21. The first test also keeps n = -1 from
// dividing by zero.
bool gridHasLargeCells(int n, int gridPixels) {
    return n + 1 > 0 && gridPixels / (n + 1) > GRID_PIXELS / (n + 1);
}

namespace {

void drawRoute(QPainter& p, const RouteOverlay& route, int s, int h) {
    const auto square = [&](const Cell& c) {
        // Level y rises upwards, pixel y downwards: with h = 400 and s = 20, cell (0, 0) has its
        // top at 380 and so sits at the bottom.
        return QRect(c.first * s, h - (c.second + 1) * s, s, s);
    };
    // Filled first, so that the route's line and the marks stay visible on top.
    for (const Cell& c : route.unreachable) p.fillRect(square(c), OUT_OF_REACH_GREY);
    p.setBrush(Qt::NoBrush);
    // A route of a single cell has no line to draw.
    if (route.route.found && route.route.cells.size() > 1) {
        QPolygon line;
        for (const Cell& c : route.route.cells) line << square(c).center();
        p.setPen(QPen(route.rule == RouteRule::Clean ? ROUTE_YELLOW : UNFAIR_ROUTE_ORANGE,
                      std::max(2, s / 5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
    }
    p.setPen(QPen(MARK_BLACK, std::max(2, s / 8)));
    for (const Cell& c : route.monstersOnRoute) p.drawEllipse(square(c).adjusted(1, 1, -1, -1));
    for (const Cell& c : route.lettersOutOfReach) {
        const QRect r = square(c).adjusted(2, 2, -2, -2);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
}

} // namespace

void drawGrid(QImage& canvas, const LevelDocument& document, const GridLook& look) {
    const EditLevel& level = document.level;
    QPainter p(&canvas);
    const int h = canvas.height();
    p.fillRect(canvas.rect(), EMPTY_WHITE);
    const int n = level.n;
    // Rounded down to whole pixels: 400 pixels for 28 cells give 14 each, 392 in all. Cells are
    // placed from the left and the bottom, so the 8 left over lie at the right and the top.
    const int s = n + 1 > 0 ? look.gridPixels / (n + 1) : look.gridPixels;
    const bool large = look.large;
    p.setFont(look.font);
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const QRect square(x * s, h - (y + 1) * s, s, s);
            // The loop runs over the whole array, not just 0..n; squares wholly outside the canvas
            // are skipped.
            if (!square.intersects(canvas.rect())) continue;
            if (level.wall(x, y)) p.fillRect(square, WALL_GREEN);
            const int letter = level.letter(x, y);
            if (!level.hasObject(x, y)) continue;
            // Letters count from 1, and 0 means none, so an object without a letter is drawn as a
            // monster.
            if (letter != 0) {
                p.fillRect(square, LETTER_RED);
                if (large) {
                    drawLetter(p, square, letter - 1, look.font);
                } else {
                    p.setPen(Qt::black);
                    p.drawText(square, Qt::AlignLeft | Qt::AlignTop, letterText(letter - 1));
                }
            } else {
                p.fillRect(square, MONSTER_BLUE);
            }
        }
    // The start cell lies on the diagonal: one index serves as both x and y.
    const QRect start(level.start * s, h - (level.start + 1) * s, s, s);
    p.fillRect(start, START_BLACK);
    // Something on the start cell shows inside the black square.
    const int onStart = level.object(level.start, level.start);
    // A quarter of the cell on each side, at least one pixel: a cell of 20 keeps a black rim of 5
    // around a square of 10.
    const int inset = std::max(1, s / 4);
    if (onStart != NO_OBJECT)
        p.fillRect(start.adjusted(inset, inset, -inset, -inset),
                   onStart != MONSTER_OBJECT ? LETTER_RED : MONSTER_BLUE);
    else if (level.wall(level.start, level.start))
        p.fillRect(start.adjusted(inset, inset, -inset, -inset), WALL_GREEN);
    if (large) {
        p.setPen(GRID_GREY);
        for (int i = 0; i <= n + 1; ++i) {
            p.drawLine(i * s, 0, i * s, (n + 1) * s);
            p.drawLine(0, i * s, (n + 1) * s, i * s);
        }
    }
    if (look.route != nullptr) drawRoute(p, *look.route, s, h);
    if (!look.selection.isEmpty()) {
        const QRect& c = look.selection;
        p.setPen(QPen(HIGHLIGHT_ORANGE, std::max(2, s / 8), Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The selection is in level cells with y up, so QRect's bottom() is its highest row and
        // gives the pixel top. Rows 2 to 4 start at h - 5 * s and are 3 * s high.
        p.drawRect(QRect(c.left() * s, h - (c.bottom() + 1) * s, c.width() * s, c.height() * s)
                       .adjusted(1, 1, -1, -1));
    }
    // The cell of the finding clicked last.
    if (look.highlight.x() >= 0) {
        p.setPen(QPen(HIGHLIGHT_ORANGE, std::max(2, s / 6)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(look.highlight.x() * s, h - (look.highlight.y() + 1) * s, s, s)
                       .adjusted(1, 1, -1, -1));
    }
}

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Qt doesn't clear the background for this widget, so paintEvent has to cover it all;
    // resizeBox keeps the canvas at the widget's size for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click (or Tab) gives the grid the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the status line names the cell under the pointer
    resizeBox(GRID_PIXELS, GRID_PIXELS);
}

void PaintBox::resizeBox(int width, int height) {
    setGeometry(0, 0, width, height);
    QImage next(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; white fills what the old picture, copied to the top
    // left, doesn't cover.
    next.fill(Qt::white);
    QPainter p(&next);
    p.drawImage(0, 0, canvas_);
    canvas_ = next;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
    if (!hasFocus()) return;
    // The focus frame (the keys go to the grid) and the keyboard's cell: a frame in two
    // colours, seen on every kind of cell.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(FOCUS_BLUE, 3));
    // The pen is 3 wide and centred on the rectangle's line, so the line runs one pixel inside the
    // edge to keep the full width visible.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    if (cursorCell_.isEmpty()) return;
    // With a pen of one pixel, drawRect reaches one pixel beyond the rectangle at the right and
    // bottom; this keeps the frame within the cell.
    const QRect cell = cursorCell_.adjusted(0, 0, -1, -1);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(cell);
    // Yellow dashes over the solid black frame: the gaps stay black.
    p.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
    p.drawRect(cell);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(cell.adjusted(1, 1, -1, -1));
}

void PaintBox::setCursorCell(const QRect& cell) {
    if (cell == cursorCell_) return;
    cursorCell_ = cell;
    update();
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    // Ignored keys go on to the parent widget, so combinations with Ctrl or Alt are not taken as
    // cursor moves or edits.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        emit cursorMoved(-1, 0);
        break;
    case Qt::Key_Right:
        emit cursorMoved(1, 0);
        break;
    case Qt::Key_Up:
        emit cursorMoved(0, 1);
        break;
    case Qt::Key_Down:
        emit cursorMoved(0, -1);
        break;
    case Qt::Key_Space:
        emit cursorEdit(Qt::LeftButton);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit cursorEdit(Qt::RightButton);
        break;
    default:
        event->ignore();
        return;
    }
}

// The focus frame and the cell cursor are drawn over the grid's picture: a repaint is all.
void PaintBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PaintBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    dragging_ = event->button();
    lastPoint_ = pos;
    // The press itself sends the first point, so a click without movement still acts on its cell.
    emit mouseDown(event->button(), pos.x(), pos.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->position().toPoint().x(), event->position().toPoint().y());
    if (dragging_ == Qt::NoButton || !(event->buttons() & dragging_)) return;
    // Every cell along the way, also when the pointer moves fast: steps of a pixel.
    const QPoint to = event->position().toPoint();
    const QPoint d = to - lastPoint_;
    // The longer axis sets the number of steps, so neither coordinate jumps more than a pixel.
    // From (0, 0) to (6, 3) there are 6 steps, with y at 0, 1, 1, 2, 2, 3. Step 0 is left out, as
    // that point was sent before.
    const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
    for (int i = 1; i <= steps; ++i)
        emit mouseDown(dragging_, lastPoint_.x() + d.x() * i / steps,
                       lastPoint_.y() + d.y() * i / steps);
    lastPoint_ = to;
}

void PaintBox::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore(); // the view scrolls
        return;
    }
    emit zoomAsked(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

void PaintBox::leaveEvent(QEvent*) {
    emit pointerMoved(-1, -1);
}

void PaintBox::mouseReleaseEvent(QMouseEvent*) {
    if (dragging_ == Qt::NoButton) return;
    // Cleared before the signal, so stroking() is already false for whoever handles strokeEnded.
    dragging_ = Qt::NoButton;
    emit strokeEnded();
}
