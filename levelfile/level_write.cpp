/*
 * Turns a LevelData back into the text of a level file. levelFileText sends the question lines
 * through centredQuestionLine, with blank ones for those the level lacks, then adds the ";" line,
 * the answer and the size. Objects and walls follow from sorted copies, so the caller's level
 * keeps its own order.
 */
#include "levelfile/level_write.h"

#include <algorithm>
#include <cstdio>

std::string centredQuestionLine(const std::string& text) {
    // Blanks around the text are the old centring's, not the text's own.
    const std::string line = questionLineText(text);
    const size_t length = line.size();
    // Half the free columns, rounded down: 10 characters in 35 columns get 12 blanks. The length
    // test comes first because the unsigned subtraction would wrap for a longer line.
    size_t lead = length > QUESTION_COLUMNS ? 0 : (QUESTION_COLUMNS - length) / 2;
    // A question line must not begin with ';', which would end the question.
    if (lead == 0 && !line.empty() && line[0] == ';') lead = 1;
    return std::string(lead, ' ') + line + std::string(50, ' ');
}

std::string levelFileText(const LevelData& level) {
    std::string text;
    for (size_t i = 0; i < QUESTION_LINES; ++i)
        text += centredQuestionLine(i < level.questionLines.size() ? level.questionLines[i] : "") +
                "\r\n";
    text += ";\r\n" + level.answer + "\r\n" + std::to_string(level.size);
    std::vector<LevelObject> objects = level.objects;
    std::stable_sort(objects.begin(), objects.end(),
                     [](const LevelObject& a, const LevelObject& b) {
                         const int ax = static_cast<int>(a.x), bx = static_cast<int>(b.x);
                         return ax != bx ? ax < bx : static_cast<int>(a.y) < static_cast<int>(b.y);
                     });
    char line[64];
    for (const LevelObject& o : objects) {
        // The cast drops the fraction and ".5" puts the object in mid-cell: x = 7.2 is written as
        // " 7.5".
        std::snprintf(line, sizeof line, "\r\n%c%2d,%2d.5,%2d.5,  0", o.kind, o.model,
                      static_cast<int>(o.x), static_cast<int>(o.y));
        text += line;
        if (o.kind == 'o') text += std::string(",") + o.letter;
    }
    std::vector<LevelWall> walls = level.walls;
    std::stable_sort(walls.begin(), walls.end(), [](const LevelWall& a, const LevelWall& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    for (const LevelWall& w : walls) {
        std::snprintf(line, sizeof line, "\r\n%2d,%2d", w.x, w.y);
        text += line;
    }
    return text;
}
