#include "forms/undo_history.h"

namespace stelvar {
namespace {

// The box whose text is all that differs between the two states, else empty.
std::string OnlyTextChanged(const ControlStore& before, const ControlStore& after) {
    std::string box;
    for (const std::string& name : after.Names()) {
        const ControlState& a = before.State(name);
        const ControlState& b = after.State(name);
        if (a.Text == b.Text && a.ItemIndex == b.ItemIndex && a.Checked == b.Checked && a.Cells == b.Cells) continue;
        if (!box.empty() || a.ItemIndex != b.ItemIndex || a.Checked != b.Checked || a.Cells != b.Cells) return {};
        if (b.Kind != ControlKind::Edit && b.Kind != ControlKind::ComboBox) return {};
        box = name;
    }
    return box;
}

}  // namespace

void UndoHistory::Record(const ControlStore& before, const ControlStore& after) {
    if (before == after) return;
    redo_.clear();
    std::string typed = OnlyTextChanged(before, after);
    if (!sealed_ && !typed.empty() && !undo_.empty() && undo_.back().TypedBox == typed) {
        undo_.back().After = after;
        return;
    }
    undo_.push_back({before, after, std::move(typed)});
    sealed_ = false;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    sealed_ = true;
}

const ControlStore& UndoHistory::Undo() {
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    sealed_ = true;
    return redo_.back().Before;
}

const ControlStore& UndoHistory::Redo() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    sealed_ = true;
    return undo_.back().After;
}

}  // namespace stelvar
