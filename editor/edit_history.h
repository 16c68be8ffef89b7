// Snapshot undo without Qt: each step holds the level before and after it (a level is
// about 1.3 KB and its texts), so undo and redo put a whole state back and cannot drift
// from what the edit did. A step may carry the document's file name (a new level).
#pragma once

#include "edit_level.h"

#include <string>
#include <vector>

struct EditStep {
    std::string text; // what the step did, e.g. "Zeichnen"
    EditLevel before, after;
    int mergeId = -1; // steps of one merge id in a row become one (typing in one field)
    bool carriesFile = false;
    std::string fileBefore, fileAfter;
};

class EditHistory {
  public:
    static constexpr int LIMIT = 1000; // the oldest steps go beyond this

    // A step done; it merges into the last one when both have the same merge id (not -1),
    // the last is the newest and the file was not saved between them. A merged step that
    // ends where it began is dropped. The steps undone before are gone.
    void push(EditStep step);
    // The step to undo or redo, moved past; nullptr when there is none.
    const EditStep* undo();
    const EditStep* redo();
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < count(); }
    int count() const { return static_cast<int>(steps_.size()); }
    int index() const { return index_; }
    const EditStep& step(int i) const { return steps_[static_cast<size_t>(i)]; }
    // Clean: the state the file holds (saved or loaded here).
    bool isClean() const { return clean_ == index_; }
    void setClean() { clean_ = index_; }
    void clear();

  private:
    std::vector<EditStep> steps_;
    int index_ = 0;
    int clean_ = 0; // -1 when the clean state is no longer among the steps
};
