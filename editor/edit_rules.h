// The rules of editing a level's grid, on the plain level value: what a click, a stroke,
// a shape, a move, a resize, a copied region do to its cells. The views turn the mouse
// and the keys into these; the document makes what changed one step to undo.
#pragma once

#include "edit_level.h"
#include "grid_clip.h"

#include <cstdint>
#include <string>

// What the grid's mouse puts: the kind chosen beside the grid.
enum class EditTool { Wall, Letter, Monster };
// The left button puts, the right one clears.
enum class EditButton { Put, Clear };

// The letters and monsters of the level; the game takes at most MAX_LEVEL_OBJECTS.
int objectCount(const EditLevel& level);
// A click or a cell of a stroke at (x, y): true when it changed. Nothing is put on the
// start cell; Clear takes from it what is not border. Walls go only on free cells,
// letters and monsters only where no wall or other kind stands, and no new one beyond
// MAX_LEVEL_OBJECTS (the game would leave it out); the border stays.
// letter: 0 for A .. 25 for Z.
bool paintCell(EditLevel& level, EditTool tool, int letter, EditButton button, int x, int y);
// Moves the letter or monster at (fx, fy) to (tx, ty), a free cell inside the border
// that is not the start: true when it moved.
bool moveObject(EditLevel& level, int fx, int fy, int tx, int ty);
// The level at size newN (MIN_EDITOR_SIZE..MAX_EDITOR_SIZE), the old inside moved by
// (dx, dy): what lands inside the new border stays, the rest goes; the start cell stays
// where the player starts. False (nothing changed) for a size out of range.
bool resizeLevel(EditLevel& level, int newN, int dx, int dy);
// A new level of size n (-1: none): its border, no texts.
void makeNewLevel(EditLevel& level, int n);

// A cell's kind as the shapes and the clipboard tell them (grid_clip.h's kinds).
int cellKind(const EditLevel& level, int x, int y);
// The cells of the region from (x, y), width w and height h (the level's part of it).
GridClip copyRegion(const EditLevel& level, int x, int y, int w, int h);
// Clears what the edit rules let go in a region (the border and start stay as they are).
void clearRegion(EditLevel& level, int x, int y, int w, int h);
// Puts a copied region with its lowest-left cell at (x, y): each cell inside the border
// and off the start is cleared, then given its kind by the edit rules.
void pasteRegion(EditLevel& level, const GridClip& clip, int x, int y);
// Moves a region by (dx, dy): cut, then pasted there. Parts that leave the border go.
void moveRegion(EditLevel& level, int x, int y, int w, int h, int dx, int dy);

// The letter (0 A .. 25 Z) the answer needs next that the maze lacks, in the answer's
// order; -1 when the maze holds them all.
int nextAnswerLetter(const EditLevel& level);

// A fair maze for the level's size and answer (the answer as the quiz tool takes it: 3 to
// 11 letters, umlauts written out), from seed: the grid replaced, the answer normalised.
// message says what was made (the route's length and time) or why nothing was.
bool generateMazeInto(EditLevel& level, uint64_t seed, std::string* message);
