// Undo and redo of whole windows: a step puts back every box an action changed; typing
// in one box is one step until a click or a move to another box.

#include "forms/undo_history.h"

#include <gtest/gtest.h>

#include "forms/design_conditions.h"

namespace stelvar {
namespace {

class UndoHistoryTest : public ::testing::Test {
protected:
    // The user changes the form; the history records what the action did.
    template <class Change>
    void Act(Change change) {
        const ControlStore before = form.Controls();
        change();
        history.Record(before, form.Controls());
    }
    void Type(const char* box, const std::string& text) {
        for (std::size_t n = 1; n <= text.size(); ++n) Act([&] { form.SetText(box, text.substr(0, n)); });
    }
    void Undo() { form.RestoreControls(history.Undo()); }
    void Redo() { form.RestoreControls(history.Redo()); }

    DesignConditionsForm form;
    UndoHistory history;
};

// Choosing the backfill soil type sets γs, φ, c and qa0 at once: one step undoes all.
TEST_F(UndoHistoryTest, OneStepPutsBackEveryBoxOfAReaction) {
    const ControlStore start = form.Controls();
    Act([&] { form.SetIndex("RadioGroup1", 1); });
    const ControlStore chosen = form.Controls();
    ASSERT_NE(chosen.Text("Edit15"), start.Text("Edit15"));
    ASSERT_NE(chosen.Text("Edit16"), start.Text("Edit16"));
    Undo();
    EXPECT_EQ(form.Controls(), start);
    EXPECT_FALSE(history.CanUndo());
    Redo();
    EXPECT_EQ(form.Controls(), chosen);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, TypingInOneBoxIsOneStepUntilSealed) {
    const ControlStore start = form.Controls();
    Type("Edit37", "1100");
    history.Seal();  // a click elsewhere
    Type("Edit37", "900");
    Type("Edit38", "5000");  // another box: a step of its own
    Undo();
    EXPECT_EQ(form.Controls().Text("Edit38"), start.Text("Edit38"));
    EXPECT_EQ(form.Controls().Text("Edit37"), "900");
    Undo();
    EXPECT_EQ(form.Controls().Text("Edit37"), "1100");
    Undo();
    EXPECT_EQ(form.Controls(), start);
    EXPECT_FALSE(history.CanUndo());
}

// Nothing changed makes no step; a new action after an undo drops the redo; Clear
// (a loaded file) leaves nothing to undo.
TEST_F(UndoHistoryTest, NoChangeNoStepNewActionDropsRedoClearEmpties) {
    Act([] {});
    EXPECT_FALSE(history.CanUndo());
    Act([&] { form.SetText("Edit15", "18"); });
    Undo();
    EXPECT_TRUE(history.CanRedo());
    Act([&] { form.SetText("Edit16", "200"); });
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, RestoreRefusesAWindowOfOtherControls) {
    ControlStore other;
    other.Add("Edit1", ControlState{});
    const ControlStore before = form.Controls();
    EXPECT_THROW(form.RestoreControls(other), ControlError);
    EXPECT_EQ(form.Controls(), before);
}

}  // namespace
}  // namespace stelvar
