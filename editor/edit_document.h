// The document an editor edits, without Qt: the level, the file it came from, the steps
// to undo and the findings of the checks. Every edit is done on `level` by the edit
// rules, then record() makes what changed one step; undo and redo put whole states back.
// The Qt views hold one and tell their widgets when it changed.
#pragma once

#include "edit_history.h"
#include "edit_level.h"
#include "level_text.h"

#include "levelfile/level_read.h"
#include "mazes/level_check.h"

#include <string>
#include <vector>

class EditDocument {
  public:
    EditDocument();

    EditLevel level;
    std::string fileName; // the file loaded or last saved (UTF-8)
    std::string onDisk;   // that file's bytes as read or written (the checks' subject while
                          // nothing changed: their line numbers are the file's)

    bool hasLevel() const { return level.hasLevel(); }
    // A new level of size n: its border, no texts. One step to undo, which also brings
    // the file's name back.
    void newLevel(int n);
    // The level read from a file; the steps begin anew there.
    void loaded(const EditLevel& read, const std::string& name, const std::string& bytes);
    // Saved to name: the steps so far are what the file holds.
    void saved(const std::string& name);

    // Makes what changed since the last step one step (named by text); steps with the
    // same merge id in a row become one. True when the steps changed.
    bool record(const std::string& text, int mergeId = -1);
    // Undo and redo: true when a state was put back.
    bool undo();
    bool redo();
    // Puts a state in place without a step (the state after the last step changes too),
    // e.g. a shape that follows the pointer starts again from where it began.
    void restore(const EditLevel& state);
    // Takes a state as one new step (named by text), e.g. edits brought back after a crash.
    void replaceBy(const EditLevel& state, const std::string& text);
    const EditHistory& history() const { return history_; }
    bool modified() const { return !history_.isClean(); }
    void setClean() { history_.setClean(); }

    // The level as the level library holds it, and the file's bytes.
    LevelData data() const { return editorLevelData(level); }
    std::string bytes() const { return writeEditorLevel(level); }

  private:
    // The state before or after a step (undo, redo); false when there is no step.
    bool putBack(const EditStep* step, bool after);
    EditHistory history_;
    EditLevel committed_; // the state after the last step
};

// What the checks find in a document: "Die Antwort fehlt." alone when the answer is
// empty, else levelcheck's findings. Unchanged since it was read or saved, the file on
// disk is checked (its line numbers, and what the editor could not take); toBeSaved
// checks the level as it would be written.
struct EditFinding {
    std::string text;   // in the designer's German
    int x = -1, y = -1; // the cell it names, -1 when none
};
std::vector<EditFinding> documentFindings(const EditDocument& document, bool toBeSaved = false);
// A finding in the designer's German.
std::string findingText(const LevelFinding& f);
