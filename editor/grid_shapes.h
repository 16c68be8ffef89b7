// The cells a drawing tool of the editor covers, apart from any widget: a rectangle's
// outline, a straight line, and the region a fill spreads over. The document applies
// its edit rules to each cell; the whole shape is one step to undo.
#pragma once

#include <functional>
#include <utility>
#include <vector>

using GridCell = std::pair<int, int>; // (x, y), y up

// Move takes a letter or a monster along (the document moves it, cell by cell).
// Select marks a region (copied, cut, pasted by the window).
enum class GridShape { Pen, Rectangle, Line, Fill, Move, Select };

// The outline of the rectangle with corners a and b (a room's walls); one cell when
// a == b, a line when they share a row or column.
std::vector<GridCell> rectangleOutline(GridCell a, GridCell b);
// The cells of the straight line from a to b, each cell once, in order (Bresenham).
std::vector<GridCell> lineCells(GridCell a, GridCell b);
// The cells of 0..n reachable from a over cells of a's kind (four neighbours): what a fill
// from a changes. kindAt(x, y) tells a cell's kind (e.g. free, wall, a letter).
std::vector<GridCell> fillRegion(const std::function<int(int, int)>& kindAt, int n, GridCell a);
// The cells shape covers from a to b.
std::vector<GridCell> shapeCells(GridShape shape, GridCell a, GridCell b,
                                 const std::function<int(int, int)>& kindAt, int n);
