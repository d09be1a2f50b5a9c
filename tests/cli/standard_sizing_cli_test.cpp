// `stelvar-cli size --standard`: every case of every candidate is the standard run of
// the same conditions with the candidate's controls set, bit for bit; the candidate's
// verdict and governing check follow from that run's judged rows alone; the stored
// standard sizes as the profile with its inputs; refusals.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../documents/temp_dir.h"
#include "cli_harness.h"
#include "documents/design_file.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/standard_run.h"
#include "standards/profile.h"

namespace stelvar {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

struct Wall {
    std::string Args;  // the file or --set of the conditions
    std::string Vary;
    std::string From;
};

std::vector<Wall> Walls() {
    const auto corpus = [](const char* name) { return Quoted(fs::path(STELVAR_SOURCE_DIR) / "fuzz" / "corpus" / name); };
    return {
        {"", "Edit37", "800"},
        {"--set RadioGroup5=1 --set Edit61=0.2 --set PageControl2=1", "Edit52", "500"},
        {corpus("gravity_default.dat"), "Edit34", "300"},
        {corpus("seismic_key_water.dat"), "Edit37", "400"},
    };
}

// The three shipped profiles with the inputs they ask for (road: II種, B地域, and a
// collision load so that 衝突時 runs too).
std::vector<std::pair<std::string, std::string>> Standards() {
    return {{"classic", ""},
            {"road-h24", " --set GroundClass=2 --set SeismicZone=B --set CrestLoadP=30 --set CrestLoadH=0.6"},
            {"development-r5", " --set RegionalFactor=0.8"}};
}

std::string SetsOf(const nlohmann::json& apply) {
    std::string out;
    for (const auto& [name, text] : apply.items())
        out.append(" --set ").append(name).append("=").append(text.get<std::string>());
    return out;
}

// The candidate's verdict worked out from the standard run's own JSON: every judged row
// OK (at least one), and no case that judges anything without a ground reaction.
bool PassesFromStandardRun(const nlohmann::json& s) {
    bool judged = false;
    for (const nlohmann::json& row : s["Summary"]) {
        if (!row["Judged"].get<bool>()) continue;
        judged = true;
        if (row["Verdict"] != "OK") return false;
    }
    for (const nlohmann::json& c : s["Cases"]) {
        const int reaction = c["ReactionCase"].get<int>();
        if (c["NotJudged"].size() < 2 && (reaction == 3 || reaction == 7)) return false;
    }
    return judged;
}

// The governing row from the standard run's JSON: the first judged failing row without
// a ratio, else the judged row of the highest ratio (the first of equal ones).
nlohmann::json GoverningFromStandardRun(const nlohmann::json& s) {
    const nlohmann::json* best = nullptr;
    for (const nlohmann::json& row : s["Summary"])
        if (row["Judged"].get<bool>() && row["Verdict"] != "OK" && row["Ratio"].is_null())
            return {{"Case", row["Case"]}, {"Check", row["Check"]}, {"Ratio", nullptr}};
    for (const nlohmann::json& row : s["Summary"])
        if (row["Judged"].get<bool>() && !row["Ratio"].is_null() &&
            (best == nullptr || row["Ratio"].get<double>() > (*best)["Ratio"].get<double>()))
            best = &row;
    if (best == nullptr) return nullptr;
    return {{"Case", (*best)["Case"]}, {"Check", (*best)["Check"]}, {"Ratio", (*best)["Ratio"]}};
}

TEST(CliSizeStandard, EachCandidateIsTheStandardRunOfItsControls) {
    testing::TempDir dir;
    int standardCaseGoverns = 0;
    for (const Wall& wall : Walls())
        for (const auto& [id, inputs] : Standards()) {
            const std::string what = wall.Args + " --standard " + id + inputs;
            const Result sized = RunCli("size " + wall.Args + " --vary " + wall.Vary + " --from " + wall.From +
                                            " --step 150 --to " + std::to_string(std::stoi(wall.From) + 300) +
                                            " --standard " + id + inputs + " --json",
                                        dir);
            ASSERT_EQ(sized.Status, 0) << what << sized.Err;
            const nlohmann::json scan = JsonLines(sized.Out).at(0);
            EXPECT_EQ(scan["Standard"]["Id"], id);
            ASSERT_EQ(scan["Candidates"].size(), 3u) << what;
            for (const nlohmann::json& c : scan["Candidates"]) {
                ASSERT_TRUE(c["Reason"].is_null()) << what << c["Reason"];
                const Result single = RunCli(wall.Args + SetsOf(c["Apply"]) + " --standard " + id + inputs + " --json", dir);
                ASSERT_EQ(single.Status, 0) << what << single.Err;
                const nlohmann::json s = JsonLines(single.Out).at(0);
                // Every case's rows, figures to the last bit, named by their case.
                EXPECT_EQ(c["Summary"], s["Summary"]) << what << SetsOf(c["Apply"]);
                std::vector<std::string> names;
                for (const nlohmann::json& k : s["Cases"]) names.push_back(k["Name"]);
                EXPECT_EQ(scan["Cases"], names) << what;
                EXPECT_EQ(c["AllOK"].get<bool>(), PassesFromStandardRun(s)) << what << SetsOf(c["Apply"]);
                EXPECT_EQ(c["Governing"], GoverningFromStandardRun(s)) << what << SetsOf(c["Apply"]);
                if (!c["Governing"].is_null() && c["Governing"]["Case"] != "常時" && c["Governing"]["Case"] != "地震時")
                    ++standardCaseGoverns;
            }
            // The smallest is the first passing candidate.
            nlohmann::json smallest = nullptr;
            for (const nlohmann::json& c : scan["Candidates"])
                if (c["AllOK"].get<bool>()) {
                    smallest = c["Value"];
                    break;
                }
            EXPECT_EQ(scan["Smallest"], smallest) << what;
        }
    // The governing check names the standard's own cases (レベル1地震時, 大地震時, …).
    EXPECT_GT(standardCaseGoverns, 0);
}

// The table names the standard and its cases; a candidate's governing check is named by
// its case; the guidance follows the standard (the road's 鉛直支持力 needs a wider crest
// than the plain run of the same wall).
TEST(CliSizeStandard, TableAndGuidanceFollowTheStandard) {
    testing::TempDir dir;
    const std::string road = " --standard road-h24 --set GroundClass=2 --set SeismicZone=B";
    const Result plain = RunCli("size --vary Edit37 --to 1000", dir);
    const Result table = RunCli("size --vary Edit37 --to 1000" + road, dir);
    ASSERT_EQ(table.Status, 0) << table.Err;
    EXPECT_NE(table.Out.find("50 mm 刻み  常時・レベル1地震時\n  設計基準: 道路土工 擁壁工指針(平成24年度版) の全荷重ケースで照査\n"),
              std::string::npos)
        << table.Out;
    EXPECT_NE(table.Out.find("レベル1地震時 鉛直支持力"), std::string::npos);
    EXPECT_NE(plain.Out.find("天端幅 400 → 450 mm で全照査OK"), std::string::npos) << plain.Out;
    const nlohmann::json scan = JsonLines(RunCli("size --vary Edit37 --to 1000 --json" + road, dir).Out).at(0);
    ASSERT_FALSE(scan["Smallest"].is_null());
    const double smallest = scan["Smallest"];
    EXPECT_GT(smallest, 450.0);
    ASSERT_FALSE(scan["Guidance"].empty());
    EXPECT_EQ(scan["Guidance"][0]["Vary"], "Edit37");
    EXPECT_EQ(scan["Guidance"][0]["Passing"], smallest);
    EXPECT_NE(table.Out.find("天端幅 400 → " + std::to_string(static_cast<int>(smallest)) + " mm で全照査OK"),
              std::string::npos);
}

// `--standard stored` sizes with the profile and inputs the file keeps, as the same
// profile given by id with those inputs; a file without one is refused; unknown ids and
// missing inputs are refused naming them.
TEST(CliSizeStandard, StoredStandardAndRefusals) {
    testing::TempDir dir;
    DesignConditionsForm form;
    standards::EngineerInputs inputs;
    inputs.GroundClass = 3;
    inputs.SeismicZone = "A";
    SaveDesignConditionsFile(dir / "plain.dat", form.Controls());
    StoreStandard(form, *standards::ShippedProfile("road-h24"), inputs);
    SaveDesignConditionsFile(dir / "wall.dat", form.Controls());
    const std::string range = " --vary 天端幅 --to 900 --json";
    const Result stored = RunCli("size " + Quoted(dir / "wall.dat") + range + " --standard stored", dir);
    const Result given = RunCli("size " + Quoted(dir / "plain.dat") + range +
                                    " --standard road-h24 --set GroundClass=3 --set SeismicZone=A",
                                dir);
    ASSERT_EQ(stored.Status, 0) << stored.Err;
    nlohmann::json a = JsonLines(stored.Out).at(0);
    nlohmann::json b = JsonLines(given.Out).at(0);
    a.erase("File");
    b.erase("File");
    EXPECT_EQ(a, b);

    const Result none = RunCli("size " + Quoted(dir / "plain.dat") + range + " --standard stored", dir);
    EXPECT_EQ(none.Status, 1);
    EXPECT_NE(none.Err.find("この設計条件には設計基準が保存されていません"), std::string::npos) << none.Err;
    const Result unknown = RunCli("size" + range + " --standard no-such-standard", dir);
    EXPECT_EQ(unknown.Status, 2) << unknown.Err;
    EXPECT_TRUE(unknown.Out.empty());
    const Result missing = RunCli("size" + range + " --standard road-h24", dir);
    EXPECT_EQ(missing.Status, 1);
    EXPECT_TRUE(missing.Out.empty());
    EXPECT_NE(missing.Err.find("レベル1地震時: [地盤種別]を入力してください"), std::string::npos) << missing.Err;
}

}  // namespace
}  // namespace stelvar
