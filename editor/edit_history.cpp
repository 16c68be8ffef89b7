/*
 * Holds the steps in one row with index_ as the line between done and undone: undo and redo move
 * it by one and hand out the step, and the caller puts that step's state back.
 */
#include "edit_history.h"

#include <utility>

void EditHistory::push(EditStep step) {
    steps_.resize(static_cast<size_t>(index_)); // the steps undone before are gone
    // Saved at step 3 and undone to 1, the saved state was among the steps just dropped, so no
    // index may count as clean.
    if (clean_ > index_) clean_ = -1;
    if (index_ > 0 && step.mergeId != -1 && steps_.back().mergeId == step.mergeId &&
        clean_ != index_) {
        EditStep& last = steps_.back();
        last.after = std::move(step.after);
        if (last.after == last.before && !last.carriesFile) {
            steps_.pop_back();
            --index_;
        }
        return;
    }
    steps_.push_back(std::move(step));
    ++index_;
    if (count() > LIMIT) {
        steps_.erase(steps_.begin());
        --index_;
        // Every index moved down by one; a clean state at 0 lay before the erased step and can't
        // be reached again.
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

const EditStep* EditHistory::undo() {
    if (!canUndo()) return nullptr;
    return &steps_[static_cast<size_t>(--index_)];
}

const EditStep* EditHistory::redo() {
    if (!canRedo()) return nullptr;
    return &steps_[static_cast<size_t>(index_++)];
}

void EditHistory::clear() {
    steps_.clear();
    index_ = 0;
    clean_ = 0;
}
