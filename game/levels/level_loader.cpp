/*
 * Loads a numbered level into the world and keeps its question for later display. readLevelAt
 * joins the list lookup and the file parser and prints each level's problems once; loadLevel and
 * nextPlayableLevel both go through it, so probing a level first means loading it stays quiet. The
 * question lives here, outside the world record, and is replaced only by a successful load.
 */
#include "game/levels/level_loader.h"

#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/screens/font.h"
#include "levelfile/level_read.h"
#include "platform/framework.h"
#include "platform/surface.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The question of the level loaded last.
std::vector<std::string> lastQuestion;

// Levels whose problems were already said: each is reported once a run.
std::set<int> reportedLevels;

// Level k's file name and content; its problems go to stderr the first time.
LevelData readLevelAt(int k, std::string* fileName) {
    LevelData level;
    std::string problem;
    if (!levelFileNameFor(levelListPath().c_str(), k, fileName, &problem)) {
        fileName->clear();
        level.problems.push_back({problem, problem, 0});
    } else {
        level = readLevelFile(levelFilePath(*fileName));
        if (!level.usable) {
            const std::string unplayable =
                *fileName + ": level " + std::to_string(k) + " cannot be played";
            level.problems.push_back({unplayable, unplayable, 0});
        }
    }
    // insert reports true only the first time k is added, so later reads of the level print
    // nothing.
    if (reportedLevels.insert(k).second)
        for (const LevelProblem& p : level.problems)
            std::fprintf(stderr, "tobralux: %s\n", p.text.c_str());
    return level;
}

void copyText(char* field, const std::string& text) {
    // strncpy writes no terminator when the text fills the field, hence the explicit NUL; longer
    // text is cut.
    std::strncpy(field, text.c_str(), TEXT_FIELD_SIZE - 1);
    field[TEXT_FIELD_SIZE - 1] = '\0';
}

} // namespace

bool loadLevel(int k) {
    WorldState& w = world;
    std::string fileName;
    // Cleared before reading, so that a failed load leaves no old walls or object numbers behind.
    std::memset(&w.grid, 0, sizeof w.grid);
    const LevelData level = readLevelAt(k, &fileName);
    if (!level.usable) return false;
    copyText(w.levelFileName, fileName);

    lastQuestion = level.questionLines;
    useFont(fontFromFile(QUESTION_FONT_FILE));
    setColour(QUESTION_COLOUR);
    copyText(w.answer, level.answer);
    w.levelSize = level.size;
    for (const LevelObject& o : level.objects) {
        // Numbering goes on from the current objectCount; starting at 0, the first object gets row
        // 1.
        const int n = ++w.objectCount;
        WorldObject& row = w.objects[n];
        row.kind = o.kind;
        row.model = o.model;
        row.x = o.x;
        row.y = o.y;
        row.angle = o.angle;
        row.letter = o.kind == 'o' ? o.letter : '\0';
        row.active = 1;
        // Comes after x and y are set, since the cells are computed from them. Where two objects
        // share a cell, the later number stays.
        registerObject(n);
    }
    for (const LevelWall& wall : level.walls) w.grid.walls[wall.x][wall.y] = 1;
    return true;
}

int nextPlayableLevel(int k) {
    std::string fileName;
    // Levels count from 1, which leaves 0 free to mean none.
    for (int n = k < 1 ? 1 : k; n <= world.levelCount; ++n)
        if (readLevelAt(n, &fileName).usable) return n;
    return 0;
}

void forgetReportedLevels() {
    reportedLevels.clear();
}

void drawQuestionAgain() {
    useFont(fontFromFile(QUESTION_FONT_FILE));
    setColour(QUESTION_COLOUR);
    // Line j is drawn at y = 50 + 50 * j: 50, 100, 150 and so on.
    for (size_t j = 0; j < lastQuestion.size(); ++j)
        drawTextAt(QUESTION_LEFT, QUESTION_TOP + QUESTION_LINE_GAP * static_cast<int>(j),
                   lastQuestion[j].c_str());
}

std::string lastQuestionText() {
    std::string text;
    for (const std::string& line : lastQuestion) {
        const std::string shown = questionLineText(line);
        // Blank lines are left out, so no double blanks arise between the joined lines.
        if (!shown.empty()) text += (text.empty() ? "" : " ") + shown;
    }
    return text;
}
