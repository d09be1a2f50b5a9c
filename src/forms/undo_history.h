#pragma once
// Undo and redo of the design conditions: each step holds the whole window as it stood
// before and after one action of the user (an edit with the reactions it ran, 適用 of a
// helper window, 転記 of the keypad), so that undoing it puts back every box the action
// changed, however many. Keystrokes in one box make one step until the user clicks
// somewhere or moves to another box.

#include <string>
#include <vector>

#include "forms/control_store.h"

namespace stelvar {

class UndoHistory {
public:
    // One action took the window from `before` to `after`; nothing when they are the
    // same. The caller leaves out actions that change nothing the user keeps (the page
    // shown). Redo steps are dropped. A change of one box's text only, right after
    // another such change of the same box, extends that step.
    void Record(const ControlStore& before, const ControlStore& after);
    // The next action starts a step of its own (a click, the focus moved).
    void Seal() { sealed_ = true; }
    // A loaded file: nothing to undo or redo.
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The window as it stood before the last step (after the step undone last); the step
    // moves to the other list. Only when CanUndo (CanRedo).
    const ControlStore& Undo();
    const ControlStore& Redo();

private:
    struct Step {
        ControlStore Before;
        ControlStore After;
        std::string TypedBox;  // the box whose text alone the step changed, else empty
    };

    std::vector<Step> undo_;
    std::vector<Step> redo_;
    bool sealed_ = true;
};

}  // namespace stelvar
