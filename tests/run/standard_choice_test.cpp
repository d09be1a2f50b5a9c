// The choice of a design standard as the design-conditions window holds it: the default
// keeps nothing in the conditions, the boxes asked for follow the profile's kh rules, the
// refusals are --standard's own messages naming the box, and the choice kept in the
// conditions comes back as it was chosen (a profile of one's own as an entry of its own).

#include <gtest/gtest.h>

#include <string>

#include "engine/user_values.h"
#include "forms/design_conditions.h"
#include "run/standard_choice.h"
#include "run/standard_run.h"
#include "standards/profile.h"

namespace stelvar {
namespace {

std::size_t IndexOf(const StandardChoice& c, const std::string& id) {
    for (std::size_t i = 0; i < c.Entries().size(); ++i)
        if (c.Entries()[i].Id == id) return i;
    ADD_FAILURE() << "no entry " << id;
    return 0;
}

TEST(StandardChoice, ShippedProfilesListedClassicChosenAndNothingKept) {
    StandardChoice choice;
    ASSERT_EQ(choice.Entries().size(), 3u);
    EXPECT_EQ(StandardEntryName(choice, 0), "従来の照査(常時・地震時)");
    EXPECT_EQ(StandardEntryName(choice, 1), "道路土工 擁壁工指針(平成24年度版)");
    EXPECT_EQ(StandardEntryName(choice, 2), "盛土等防災マニュアル(令和5年)・宅地防災マニュアル(令和4年)");
    EXPECT_TRUE(choice.IsDefault());
    EXPECT_FALSE(choice.AsksRegionalFactor());
    EXPECT_FALSE(choice.AsksGroundAndZone());
    DesignConditionsForm conditions;
    const DesignConditionsForm before = conditions;
    choice.Store(conditions);
    EXPECT_EQ(conditions.Controls().Text(kStandardProfile), "");
    EXPECT_EQ(conditions.Controls().Text(kStandardInputs), "");
    EXPECT_TRUE(conditions.Controls() == before.Controls());
}

TEST(StandardChoice, BoxesAskedFollowTheKhRulesOfTheCases) {
    struct Row {
        const char* Id;
        bool Regional;
        bool GroundZone;
    };
    for (const Row& r : {Row{"classic", false, false}, Row{"road-h24", false, true}, Row{"development-r5", true, false}}) {
        StandardChoice choice;
        choice.Choose(IndexOf(choice, r.Id));
        EXPECT_EQ(choice.AsksRegionalFactor(), r.Regional) << r.Id;
        EXPECT_EQ(choice.AsksGroundAndZone(), r.GroundZone) << r.Id;
    }
}

TEST(StandardChoice, RefusalsAreTheRunsMessagesNamingTheBox) {
    DesignConditionsForm conditions;
    StandardChoice road;
    road.Choose(IndexOf(road, "road-h24"));
    EXPECT_EQ(road.Refusal(conditions).value_or(""),
              "レベル1地震時: [地盤種別]を入力してください(1(I種)、2(II種)、3(III種)のいずれか)。");
    road.SetGroundClass(2);
    EXPECT_EQ(road.Refusal(conditions).value_or(""), "レベル1地震時: [地域区分]を入力してください(A、B、Cのいずれか)。");
    road.SetSeismicZone("B");
    EXPECT_FALSE(road.Refusal(conditions).has_value());
    // The same message the headless program gives for the same inputs.
    try {
        standards::EngineerInputs missing;
        missing.GroundClass = 2;
        (void)StandardCasesOf(road.Profile(), missing, conditions, AllowableStressForm{});
        ADD_FAILURE() << "not refused";
    } catch (const StandardCaseError& e) {
        road.SetSeismicZone("");
        EXPECT_EQ(road.Refusal(conditions).value_or(""), e.what());
    }

    StandardChoice development;
    development.Choose(IndexOf(development, "development-r5"));
    EXPECT_FALSE(development.Refusal(conditions).has_value());  // 地域係数 1.0 at first
    struct Row {
        const char* Text;
        const char* Message;
    };
    for (const Row& r : {Row{"", "[地域係数]の値が数値ではありません。"}, Row{"abc", "[地域係数]の値が数値ではありません。"},
                         Row{"0", "[地域係数]の値が範囲外です。0より大きく2以下の値を入力してください。"},
                         Row{"2.5", "[地域係数]の値が範囲外です。0より大きく2以下の値を入力してください。"}}) {
        development.SetRegionalFactorText(r.Text);
        EXPECT_EQ(development.Refusal(conditions).value_or(""), r.Message) << r.Text;
    }
    // The crest load box of the conditions is read as --set CrestLoadP reads it.
    development.SetRegionalFactorText("0.8");
    conditions.SetText(kCrestLoadP, "x");
    EXPECT_EQ(development.Refusal(conditions).value_or(""), "[天端水平荷重 P(kN/m)]の値が数値ではありません。");
}

TEST(StandardChoice, KeptInTheConditionsAndReadBack) {
    DesignConditionsForm conditions;
    StandardChoice road;
    road.Choose(IndexOf(road, "road-h24"));
    road.SetGroundClass(2);
    road.SetSeismicZone("B");
    road.Store(conditions);
    EXPECT_EQ(conditions.Controls().Text(kStandardProfile), standards::ProfileLine(road.Profile()));
    EXPECT_EQ(conditions.Controls().Text(kStandardInputs), "GroundClass=2,SeismicZone=B");

    StandardChoice reopened;
    reopened.ReadFrom(conditions);
    EXPECT_EQ(reopened.Profile().Id, "road-h24");
    EXPECT_EQ(reopened.Entries().size(), 3u);  // the shipped entry, not a copy
    // Every shipped profile kept comes back as its own entry.
    for (const std::string& id : standards::ShippedProfileIds()) {
        StandardChoice kept;
        kept.Choose(IndexOf(kept, id));
        DesignConditionsForm file;
        kept.Store(file);
        StandardChoice read;
        read.ReadFrom(file);
        EXPECT_EQ(read.Entries().size(), 3u) << id;
        EXPECT_EQ(read.Profile().Id, id);
    }
    EXPECT_EQ(reopened.GroundClass(), 2);
    EXPECT_EQ(reopened.SeismicZone(), "B");

    // Back to the default: nothing kept, and the default read back.
    road.Choose(IndexOf(road, "classic"));
    road.Store(conditions);
    EXPECT_EQ(conditions.Controls().Text(kStandardProfile), "");
    EXPECT_EQ(conditions.Controls().Text(kStandardInputs), "");
    reopened.ReadFrom(conditions);
    EXPECT_TRUE(reopened.IsDefault());

    // A profile of one's own: an entry under its own name, its factor as kept.
    standards::Profile own = *standards::ShippedProfile("development-r5");
    own.Id = "city";
    own.Name = "○○市 宅地擁壁基準";
    own.Cases[0].Sliding->Fs = 1.6;
    StandardChoice city;
    city.AddAndChoose(own);
    city.SetRegionalFactorText("0.8");
    city.Store(conditions);
    EXPECT_EQ(conditions.Controls().Text(kStandardInputs), "RegionalFactor=0.8");
    StandardChoice again;
    again.ReadFrom(conditions);
    ASSERT_EQ(again.Entries().size(), 4u);
    EXPECT_EQ(again.Chosen(), 3u);
    EXPECT_EQ(again.Profile().Cases, own.Cases);
    EXPECT_EQ(again.Profile().Name, own.Name);
    EXPECT_EQ(StandardEntryName(again, 3), "○○市 宅地擁壁基準");
    EXPECT_EQ(again.RegionalFactorText(), "0.8");
    EXPECT_FALSE(again.IsDefault());

    // A box being typed keeps its text while the conditions keep what it would store.
    again.SetRegionalFactorText("0.");
    again.Store(conditions);  // "0." is no sound factor: not kept
    again.ReadFrom(conditions);
    EXPECT_EQ(again.RegionalFactorText(), "0.");
}

}  // namespace
}  // namespace stelvar
