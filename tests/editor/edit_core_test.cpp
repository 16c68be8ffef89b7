// The editing core without Qt: the edit rules as tables of (tool, button, cell) → what the
// cell holds, resizing, regions, the steps to undo, the file side and the findings.
#include "edit_document.h"
#include "edit_rules.h"

#include "platform/file_read.h"

#include "levelfile/level_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// '.' free, '#' wall, 'A'-'Z' a letter, 'M' a monster.
char cellOf(const EditLevel& l, int x, int y) {
    if (l.monster(x, y)) return 'M';
    if (l.letter(x, y) != 0) return static_cast<char>('A' + l.letter(x, y) - 1);
    return l.wall(x, y) ? '#' : '.';
}

// Rows y = top..bottom of columns x0..x1, each from the top as the grid shows them.
std::string rows(const EditLevel& l, int x0, int x1, int top, int bottom) {
    std::string text;
    for (int y = top; y >= bottom; --y) {
        for (int x = x0; x <= x1; ++x) text += cellOf(l, x, y);
        text += '/';
    }
    return text;
}

// A level of size 10 with a wall at (5, 5), a B at (6, 6) and a monster at (7, 7).
EditLevel furnished() {
    EditLevel l;
    makeNewLevel(l, 10);
    paintCell(l, EditTool::Wall, 0, EditButton::Put, 5, 5);
    paintCell(l, EditTool::Letter, 1, EditButton::Put, 6, 6);
    paintCell(l, EditTool::Monster, 0, EditButton::Put, 7, 7);
    return l;
}

TEST(EditRules, ACellTakesWhatTheRulesAllow) {
    const EditTool W = EditTool::Wall, L = EditTool::Letter, M = EditTool::Monster;
    const EditButton put = EditButton::Put, clear = EditButton::Clear;
    const struct {
        EditTool tool;
        int letter; // 0 A .. 25 Z
        EditButton button;
        int x, y;
        char after; // '?': outside, nothing to look at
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
        {W, 0, put, 11, 4, '.', false}, // past n
    };
    for (const auto& c : cases) {
        EditLevel l = furnished();
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tool)) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        EXPECT_EQ(paintCell(l, c.tool, c.letter, c.button, c.x, c.y), c.changed);
        if (c.after != '?') {
            EXPECT_EQ(cellOf(l, c.x, c.y), c.after);
        }
    }
}

// What stands on the start cell (a file may hold it) is taken by Clear whatever the tool.
// The game takes 19 objects: a 20th is refused by a click and by a paste, while a letter
// may still be changed and a cleared place taken again.
TEST(EditRules, NoTwentiethObjectIsPut) {
    EditLevel l;
    makeNewLevel(l, 12);
    for (int i = 0; i < MAX_LEVEL_OBJECTS; ++i)
        ASSERT_TRUE(paintCell(l, EditTool::Letter, i % 26, EditButton::Put, 3 + i % 8, 3 + i / 8));
    EXPECT_EQ(objectCount(l), MAX_LEVEL_OBJECTS);
    EXPECT_FALSE(paintCell(l, EditTool::Letter, 0, EditButton::Put, 9, 9));
    EXPECT_FALSE(paintCell(l, EditTool::Monster, 0, EditButton::Put, 9, 9));
    EXPECT_TRUE(paintCell(l, EditTool::Letter, 25, EditButton::Put, 3, 3)); // A becomes Z
    EXPECT_TRUE(paintCell(l, EditTool::Letter, 0, EditButton::Clear, 3, 3));
    EXPECT_TRUE(paintCell(l, EditTool::Monster, 0, EditButton::Put, 9, 9));
    // A region of three letters pasted at the limit: none goes beyond it.
    const GridClip clip = copyRegion(l, 4, 3, 3, 1);
    pasteRegion(l, clip, 4, 9);
    EXPECT_EQ(objectCount(l), MAX_LEVEL_OBJECTS);
}

TEST(EditRules, ClearTakesWhatStandsOnTheStartCell) {
    for (const int what : {-1, 1, MONSTER_OBJECT}) {
        EditLevel l;
        makeNewLevel(l, 10);
        if (what < 0)
            l.setWall(2, 2, true);
        else
            l.setObject(2, 2, what);
        EXPECT_TRUE(paintCell(l, EditTool::Letter, 0, EditButton::Clear, 2, 2));
        EXPECT_EQ(cellOf(l, 2, 2), '.');
        EXPECT_FALSE(paintCell(l, EditTool::Letter, 0, EditButton::Clear, 2, 2));
    }
}

TEST(EditRules, ResizeKeepsTheInsideAtItsOffset) {
    const struct {
        int size, dx, dy;
        bool done;
        const char* cells; // (5,5) (6,6) (7,7) (10,5) after it
        int n;
        bool step; // a step to undo
    } cases[] = {
        {14, 0, 0, true, "#BM.", 14, true},   // grown: the old border's cell is free
        {10, 0, 0, true, "#BM#", 10, false},  // the same size: nothing to undo
        {14, 1, 1, true, ".#B.", 14, true},   // moved up and right by one
        {8, 0, 0, false, "#BM#", 10, false},  // too small: nothing changes
        {28, 0, 0, false, "#BM#", 10, false}, // too large
        {10, -2, -2, true, "...#", 10, true}, // moved down-left: (3,3) #, (4,4) B, (5,5) M
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " by " + std::to_string(c.dx));
        EditDocument d;
        d.level = furnished();
        d.record("furnished");
        EXPECT_EQ(resizeLevel(d.level, c.size, c.dx, c.dy), c.done);
        EXPECT_EQ(d.level.n, c.n);
        const std::string after{cellOf(d.level, 5, 5), cellOf(d.level, 6, 6), cellOf(d.level, 7, 7),
                                cellOf(d.level, 10, 5)};
        if (c.dx == -2) {
            EXPECT_EQ(rows(d.level, 3, 5, 5, 3), "..M/.B./#../");
        } else {
            EXPECT_EQ(after, c.cells);
        }
        EXPECT_TRUE(d.level.border(c.n, 3) && d.level.wall(c.n, 3)); // the new border
        const int steps = d.history().count();
        d.record("Größe");
        EXPECT_EQ(d.history().count(), steps + (c.step ? 1 : 0));
        if (d.history().count() == steps) continue;
        ASSERT_TRUE(d.undo());
        EXPECT_EQ(d.level, furnished());
    }
}

// A region copied, cut, pasted or moved: the kinds travel, the border and the start cell
// stay, parts that would leave the border go.
TEST(EditRules, RegionsTravelInsideTheBorder) {
    const struct {
        const char* what;
        int dx, dy;        // the move of the region (5..7, 5..7)
        const char* after; // rows 9..3 of columns 3..9 after it
    } cases[] = {
        {"right by one", 1, 0, "......./......./.....M./....B../...#.../......./......./"},
        {"onto itself, overlapping", -1, -1,
         "......./......./......./...M.../..B..../.#...../......./"},
        {"down onto the start cell", -3, -3,
         "......./......./......./......./......./.M...../B....../"},
        {"past the border", 3, 3, "......B/.....#./......./......./......./......./......./"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditLevel l = furnished();
        moveRegion(l, 5, 5, 3, 3, c.dx, c.dy);
        EXPECT_EQ(rows(l, 3, 9, 9, 3), c.after);
        EXPECT_FALSE(l.hasObject(2, 2) || l.wall(2, 2)); // the start cell stays free
        EXPECT_TRUE(l.border(10, 6) && l.wall(10, 6));
    }
    // Copied and pasted into another level: the same cells there, but the start cell (the
    // B would land on it) and the border are not written over.
    const EditLevel from = furnished();
    const GridClip clip = copyRegion(from, 5, 5, 3, 3);
    EXPECT_EQ(clipText(clip), "tobralux-cells 3 3\n..M\n.B.\n#..\n");
    EditLevel to;
    makeNewLevel(to, 12);
    pasteRegion(to, clip, 1, 1);
    EXPECT_EQ(rows(to, 0, 4, 4, 0), "#..../#..M./#..../##.../#####/");
    pasteRegion(to, clip, 11, 11); // only its lower left cell lands inside the border
    EXPECT_EQ(rows(to, 10, 12, 12, 10), "###/.##/..#/");
    // A cut clears the inside of the region and leaves the border.
    EditLevel cut = furnished();
    clearRegion(cut, 0, 0, 11, 11);
    EXPECT_EQ(rows(cut, 4, 7, 7, 4), "..../..../..../..../");
    EXPECT_TRUE(cut.border(0, 0) && cut.border(10, 10));
}

TEST(EditRules, TheLetterListMovesOnToTheNextLetterTheMazeLacks) {
    const struct {
        const char* answer;
        const char* placed; // letters in the maze
        int next;           // 0 A .. 25 Z, -1 none
    } cases[] = {
        {"HUND", "", 'H' - 'A'},
        {"HUND", "H", 'U' - 'A'},
        {"HUND", "HUND", -1},
        {"ANNA", "AN", 'N' - 'A'},
        {"ANNA", "ANN", 'A' - 'A'},
        {"hund", "H", 'U' - 'A'},
        {"LÖWE", "L", 'W' - 'A'}, // Ö is no letter of the list
        {"", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EditLevel l;
        makeNewLevel(l, 12);
        l.antwort = c.answer;
        int x = 3;
        for (const char* p = c.placed; *p != 0; ++p) l.setObject(x++, 5, *p - 'A' + 1);
        EXPECT_EQ(nextAnswerLetter(l), c.next);
    }
}

TEST(EditHistory, AStrokeIsOneStepTypingMergesAndSavingEndsAMerge) {
    EditDocument d;
    d.newLevel(12);
    d.setClean();
    const EditLevel before = d.level;
    for (int x = 3; x <= 8; ++x) paintCell(d.level, EditTool::Wall, 0, EditButton::Put, x, 6);
    EXPECT_TRUE(d.record("Zeichnen"));
    EXPECT_EQ(d.history().count(), 2); // "Neues Level" and the stroke
    EXPECT_TRUE(d.modified());
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(d.level, before);
    EXPECT_FALSE(d.modified());
    ASSERT_TRUE(d.redo());
    for (int x = 3; x <= 8; ++x) EXPECT_EQ(cellOf(d.level, x, 6), '#');
    EXPECT_FALSE(d.redo());
    // Typing in one field is one step until another edit comes between.
    for (const char* text : {"W", "WA", "WAL"}) {
        d.level.antwort = text;
        d.record("Text", 4);
    }
    EXPECT_EQ(d.history().count(), 3);
    // Saved between: the next typing is a step of its own.
    d.setClean();
    d.level.antwort = "WALD";
    d.record("Text", 4);
    EXPECT_EQ(d.history().count(), 4);
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(d.level.antwort, "WAL");
    EXPECT_FALSE(d.modified());
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(d.level.antwort, "");
    // Typed and taken back within one merge: no step is left.
    d.level.antwort = "X";
    d.record("Text", 1);
    d.level.antwort = "";
    d.record("Text", 1);
    EXPECT_EQ(d.history().count(), 2);
    EXPECT_FALSE(d.redo()); // the steps undone before are gone
    // Nothing changed: no step.
    EXPECT_FALSE(d.record("Zeichnen"));
}

// Every edit is seen (caption, recovery copy and findings follow what record says): one
// made right after an undo, where it takes the undone step's place, and every one past
// the history's limit, where the count no longer grows.
TEST(EditHistory, EveryEditIsSeenAfterAnUndoAndPastTheLimit) {
    EditDocument d;
    d.newLevel(12);
    d.setClean();
    paintCell(d.level, EditTool::Wall, 0, EditButton::Put, 5, 5);
    ASSERT_TRUE(d.record("Zeichnen"));
    ASSERT_TRUE(d.undo());
    EXPECT_FALSE(d.modified());
    paintCell(d.level, EditTool::Wall, 0, EditButton::Put, 6, 6);
    EXPECT_TRUE(d.record("Zeichnen"));
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(cellOf(d.level, 6, 6), '#');
    for (int i = 0; i < EditHistory::LIMIT + 2; ++i) {
        paintCell(d.level, EditTool::Wall, 0, i % 2 ? EditButton::Clear : EditButton::Put, 4, 4);
        ASSERT_TRUE(d.record("Zeichnen")) << "step " << i + 1;
        ASSERT_TRUE(d.modified()) << "step " << i + 1;
    }
    EXPECT_EQ(d.history().count(), EditHistory::LIMIT);
}

TEST(EditHistory, TheOldestStepsGoBeyondTheLimitAndTheCleanStateWithThem) {
    EditHistory h;
    EditLevel a, b;
    b.n = 10;
    for (int i = 0; i < EditHistory::LIMIT + 5; ++i)
        h.push({"step", i % 2 ? b : a, i % 2 ? a : b, -1, false, {}, {}});
    EXPECT_EQ(h.count(), EditHistory::LIMIT);
    EXPECT_FALSE(h.isClean()); // the loaded state is no longer among the steps
    while (h.undo() != nullptr) {
    }
    EXPECT_EQ(h.index(), 0);
    EXPECT_FALSE(h.isClean());
}

TEST(EditDocument, UndoOfANewLevelBringsTheFileAndItsNameBack) {
    EditDocument d;
    EditLevel read = furnished();
    read.antwort = "HUND";
    d.loaded(read, "Tiere/hund.lev", writeEditorLevel(read));
    d.newLevel(14);
    EXPECT_EQ(d.fileName, "");
    EXPECT_EQ(d.level.n, 14);
    EXPECT_TRUE(d.modified());
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(d.fileName, "Tiere/hund.lev");
    EXPECT_EQ(d.level, read);
    EXPECT_FALSE(d.modified());
    ASSERT_TRUE(d.redo());
    EXPECT_EQ(d.fileName, "");
}

TEST(LevelText, EveryShippedLevelReadsAndWritesBackAsItWas) {
    int levels = 0;
    for (const char* folder : {"/data/game", "/data/pack"}) {
        const std::filesystem::path dir =
            std::filesystem::path(TOBRALUX_SOURCE + std::string(folder));
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".lev") continue;
            std::string bytes, problem;
            ASSERT_TRUE(
                readFileBounded(entry.path().string(), MAX_EDITOR_FILE_BYTES, &bytes, &problem))
                << problem;
            const LoadedLevel read = readEditorLevel(bytes, entry.path().string());
            ASSERT_TRUE(read.isLevel) << entry.path() << ": " << read.refusal;
            EXPECT_TRUE(read.skipped.empty()) << entry.path();
            // The file's walls and objects, as the level library reads them both ways.
            const LevelData original = parseLevel(bytes, "original");
            const LevelData again = parseLevel(writeEditorLevel(read.level), "again");
            EXPECT_EQ(again.questionLines.size(), 3u);
            EXPECT_EQ(again.answer, original.answer);
            EXPECT_EQ(again.size, original.size);
            EXPECT_EQ(again.walls.size(), original.walls.size()) << entry.path();
            EXPECT_EQ(again.objects.size(), original.objects.size()) << entry.path();
            ++levels;
        }
    }
    EXPECT_GE(levels, 20);
}

TEST(LevelText, FilesThatAreNoLevelsAreNamedAsWhatTheyAre) {
    const struct {
        std::string bytes;
        const char* refusal; // a part of it
    } cases[] = {
        {"", "leer"},
        {std::string("\x89PNG\r\n\x1a\n", 8), "Bilddatei"},
        {std::string("\xFF\xFEW\0o\0", 6), "UTF-16"},
        {std::string("W\0a\0s\0", 6), "UTF-16"},
        {std::string("Frage\n;\nHUND\n12\0", 16), "Null-Bytes"},
        {"nur Text\nohne Strichpunkt\n", "Zeile"},
    };
    for (const auto& c : cases) {
        const LoadedLevel read = readEditorLevel(c.bytes, "x.lev");
        EXPECT_FALSE(read.isLevel);
        EXPECT_NE(read.refusal.find(c.refusal), std::string::npos) << read.refusal;
    }
}

// The texts are UTF-8 in the editor and Windows-1252 in the file, both ways; a UTF-8 file
// (a text editor's) keeps its umlauts.
TEST(LevelText, UmlautsTravelBetweenTheEditorAndTheFile) {
    EditLevel l = furnished();
    l.frage[0] = "Wer brüllt?";
    l.antwort = "LÖWE";
    const std::string bytes = writeEditorLevel(l);
    EXPECT_NE(bytes.find("Wer br\xFCllt?"), std::string::npos);
    const LoadedLevel read = readEditorLevel(bytes);
    ASSERT_TRUE(read.isLevel);
    EXPECT_FALSE(read.utf8);
    EXPECT_EQ(read.level.frage[0], "Wer brüllt?");
    EXPECT_EQ(read.level.antwort, "LÖWE");
    EXPECT_EQ(read.level, l);
    std::string utf8 = bytes;
    utf8.replace(utf8.find("br\xFC"), 3, "brü");
    const LoadedLevel fromUtf8 = readEditorLevel(utf8);
    EXPECT_TRUE(fromUtf8.utf8);
    EXPECT_EQ(fromUtf8.level.frage[0], "Wer brüllt?");
    EXPECT_EQ(outsideWindows1252("Größe € ☺ ☺ 猫"), "☺猫");
}

TEST(EditDocument, FindingsFollowTheLevelAsItStands) {
    EditDocument d;
    EXPECT_TRUE(documentFindings(d).empty()); // no level
    d.newLevel(10);
    ASSERT_EQ(documentFindings(d).size(), 1u);
    EXPECT_EQ(documentFindings(d)[0].text, "Die Antwort fehlt.");
    d.level.antwort = "AB";
    d.level.setObject(4, 4, 1);
    d.level.setObject(6, 6, 2);
    d.record("Zeichnen");
    EXPECT_TRUE(documentFindings(d).empty());
    d.level.setWall(1, 2, true); // touches the start corner
    const std::vector<EditFinding> found = documentFindings(d);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Die Mauer bei (1, 2) berührt die Startecke: sie füllt beim Start "
                             "die halbe Sicht.");
    EXPECT_EQ(found[0].x, 1);
    EXPECT_EQ(found[0].y, 2);
}

} // namespace
