// The numeric keypad as a user works it: open it from a box, press keys, post the text
// into the box it was opened for.

#include "forms/keypad.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"

namespace stelvar {
namespace {

using keypad::kAllowableStressWindow;
using keypad::kDesignConditionsWindow;

// Both windows have a box named "Edit1" (the surcharge and σca), so a post into the
// wrong window shows.
class KeypadTest : public ::testing::Test {
protected:
    KeypadTest() {
        pad.Register(kDesignConditionsWindow, conditions);
        pad.Register(kAllowableStressWindow, stresses);
    }
    void Type(std::initializer_list<const char*> keys) {
        for (const char* k : keys) pad.PressKey(k);
    }

    DesignConditionsForm conditions;
    AllowableStressForm stresses;
    KeypadForm pad;
};

// No check of the number: "." twice goes through, the calculation reports it later.
TEST_F(KeypadTest, KeysBuildTheTextAndPostWritesTheBox) {
    pad.Show(kDesignConditionsWindow, "Edit15");
    EXPECT_TRUE(pad.Visible());
    Type({"1", "9", ".", ".", "5"});
    EXPECT_EQ(pad.EntryText(), "19..5");
    pad.Post();
    EXPECT_EQ(conditions.Controls().Text("Edit15"), "19..5");
    EXPECT_EQ(pad.EntryText(), "");
    EXPECT_FALSE(pad.Visible());
}

TEST_F(KeypadTest, PostsIntoTheWindowItWasOpenedFrom) {
    pad.Show(kAllowableStressWindow, allowable_stress::kSigmaCa);
    Type({"4", ".", "0"});
    pad.Post();
    EXPECT_EQ(stresses.Controls().Text(allowable_stress::kSigmaCa), "4.0");
    EXPECT_EQ(conditions.Controls().Text("Edit1"), "10.0");
}

TEST_F(KeypadTest, ClearKeepsThePadOpenCancelClosesIt) {
    pad.Show(kDesignConditionsWindow, "Edit16");
    EXPECT_EQ(pad.EntryText(), "300");
    Type({"7", "8"});
    pad.Clear();
    EXPECT_EQ(pad.EntryText(), "");
    EXPECT_TRUE(pad.Visible());
    Type({"2", "0", "0"});
    pad.Cancel();
    EXPECT_EQ(pad.EntryText(), "");
    EXPECT_FALSE(pad.Visible());
    EXPECT_EQ(conditions.Controls().Text("Edit16"), "300");
}

// The keypad starts from the text of its box and, opened for another box, starts again
// from that box: a text typed for one box never reaches another (the fault was "400"
// typed for the next box posted over 天端幅 1100).
TEST_F(KeypadTest, EachOpeningStartsFromItsBoxAndPostsOnlyThere) {
    conditions.SetText("Edit15", "19");
    pad.Show(kDesignConditionsWindow, "Edit15");
    EXPECT_EQ(pad.EntryText(), "19");
    Type({"3"});
    pad.Show(kAllowableStressWindow, allowable_stress::kTauCa);
    EXPECT_EQ(pad.Target(), (KeypadTarget{kAllowableStressWindow, "Edit3"}));
    EXPECT_EQ(pad.EntryText(), "0.33");
    Type({"6"});
    pad.Post();
    EXPECT_EQ(stresses.Controls().Text(allowable_stress::kTauCa), "6");
    EXPECT_EQ(conditions.Controls().Text("Edit15"), "19");
}

// The box's text shown: the first key starts a new number, typing in the keypad's own
// box edits the text shown; Clear empties it and the keys append.
TEST_F(KeypadTest, FirstKeyReplacesTheBoxTextTypingEditsIt) {
    pad.Show(kDesignConditionsWindow, "Edit16");
    EXPECT_EQ(pad.EntryText(), "300");
    Type({"2", "5"});
    EXPECT_EQ(pad.EntryText(), "25");
    pad.Show(kDesignConditionsWindow, "Edit16");
    pad.SetText(keypad::kEntry, "3005");
    Type({"0"});
    EXPECT_EQ(pad.EntryText(), "30050");
    pad.Show(kDesignConditionsWindow, "Edit16");
    pad.Clear();
    Type({"1"});
    EXPECT_EQ(pad.EntryText(), "1");
}

// A 転記 that reaches a closed keypad, or a box that no longer takes input, writes nothing.
TEST_F(KeypadTest, PostWritesNothingWhenClosedOrTheBoxIsDisabled) {
    pad.Show(kDesignConditionsWindow, "Edit15");
    Type({"9"});
    pad.Cancel();
    pad.Post();
    EXPECT_EQ(conditions.Controls().Text("Edit15"), "20");

    conditions.SetEnabled("Edit16", false);
    pad.Show(kDesignConditionsWindow, "Edit16");
    Type({"9"});
    pad.Post();
    EXPECT_EQ(conditions.Controls().Text("Edit16"), "300");
    EXPECT_FALSE(pad.Visible());
}

// Which calls open the keypad: a request always; the focus only with テンキー入力 on or
// to move an open keypad to another box.
TEST_F(KeypadTest, OpensOnRequestOrOnFocusWhenSwitchedOn) {
    struct Case {
        bool OnFocus;
        bool OpenFor15;  // the keypad is open for Edit15
        const char* Box;
        KeypadCall Call;
        bool Opens;
    };
    const Case cases[] = {
        {false, false, "Edit16", KeypadCall::Focus, false},  {false, false, "Edit16", KeypadCall::Request, true},
        {true, false, "Edit16", KeypadCall::Focus, true},    {false, true, "Edit16", KeypadCall::Focus, true},
        {false, true, "Edit15", KeypadCall::Focus, false},   {true, true, "Edit15", KeypadCall::Focus, false},
        {false, true, "Edit15", KeypadCall::Request, true},
    };
    for (const Case& c : cases) {
        KeypadForm p;
        p.Register(kDesignConditionsWindow, conditions);
        p.SetOpensOnFocus(c.OnFocus);
        if (c.OpenFor15) p.Show(kDesignConditionsWindow, "Edit15");
        EXPECT_EQ(p.Opens(kDesignConditionsWindow, c.Box, c.Call), c.Opens)
            << c.OnFocus << c.OpenFor15 << c.Box << static_cast<int>(c.Call);
    }
}

// An unknown window or box takes nothing; the pad still empties and closes.
TEST_F(KeypadTest, PostWithoutATargetOnlyCloses) {
    const ControlStore before = conditions.Controls();
    for (const KeypadTarget& t : {KeypadTarget{22, "Edit15"}, KeypadTarget{5, "Edit99"}}) {
        pad.Show(t.Window, t.Control);
        Type({"1"});
        pad.Post();
        EXPECT_EQ(pad.EntryText(), "") << t.Window << t.Control;
        EXPECT_FALSE(pad.Visible());
    }
    EXPECT_EQ(conditions.Controls(), before);
}

TEST_F(KeypadTest, EveryKeyAppendsItsCaptionOthersAreRefused) {
    pad.Show(kDesignConditionsWindow, "Edit53");  // the characteristic value: empty
    for (std::string_view k : keypad::kKeys) pad.PressKey(k);
    EXPECT_EQ(pad.EntryText(), "7894561230.");
    EXPECT_THROW(pad.PressKey("-"), std::invalid_argument);
    EXPECT_THROW(pad.PressKey("12"), std::invalid_argument);
}

}  // namespace
}  // namespace stelvar
