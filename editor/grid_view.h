// The grid: the paint box that shows the level and takes the mouse, and the drawing of
// a level document into it.
#pragma once

#include "level_document.h"
#include "mazes/route_overlay.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

// The grid's side at the form's size.
constexpr int GRID_PIXELS = 400;

// How the grid is drawn: its side, large cells (the window was enlarged: grid lines and
// large centred letters), the cell of a finding to mark ((-1, -1) none), the font, and
// the route over it (none: null).
struct GridLook {
    int gridPixels = GRID_PIXELS;
    bool large = false;
    QPoint highlight{-1, -1};
    QFont font;
    const RouteOverlay* route = nullptr;
    QRect selection; // the region chosen, in cells (empty: none)
};

// Whether cells are drawn larger than the form draws them.
bool gridHasLargeCells(int n, int gridPixels);
// The level into the canvas: walls green, letters red with their letter, monsters blue,
// the start cell black (with what stands on it inside); with the route: cells out of
// reach grey, the route a yellow line through the cells' centres (orange where it has to
// cross monsters or eat wrong letters), monsters on it ringed and letters out of reach
// crossed out in black.
void drawGrid(QImage& canvas, const LevelDocument& document, const GridLook& look);

// The paint box: a canvas image that the handlers paint into, shown as it is.
class PaintBox final : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBox(QWidget* parent);
    QImage& canvas() { return canvas_; }
    void resizeBox(int width, int height);

    // The keyboard's cell in pixels, drawn over the canvas while the box has the focus
    // (an empty rectangle: none).
    void setCursorCell(const QRect& cell);

    // Whether a button is held on the box (a stroke is under way).
    bool stroking() const { return dragging_ != Qt::NoButton; }

  signals:
    void mouseDown(Qt::MouseButton button, int x, int y);
    // The pointer over the box at (x, y), with or without a button; left it: (-1, -1).
    void pointerMoved(int x, int y);
    // Ctrl and the wheel: a step in (+1) or out (-1).
    void zoomAsked(int steps);
    // The keyboard: an arrow moves the cell cursor by (dx, dy) in level cells (up is +y);
    // Space puts, Delete or Backspace clears at the cursor.
    void cursorMoved(int dx, int dy);
    void cursorEdit(Qt::MouseButton asButton);
    // The button was let go: the stroke is one step to undo.
    void strokeEnded();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Dragging with a button held paints every cell the pointer crosses.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Other keys (1/2/3, W/B/M, letters) go on to the window.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QImage canvas_;
    QRect cursorCell_;
    Qt::MouseButton dragging_ = Qt::NoButton;
    QPoint lastPoint_;
};
