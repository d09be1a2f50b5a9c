// `stelvar-cli line --standard`: every class and station, its Controls given to the
// standard run of the template, reproduces its verdict, governing check and ratio; the
// stored standard of the template designs as the profile with its inputs; the options a
// standard does not take yet are refused.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

std::filesystem::path SaveStations(const testing::TempDir& dir) {
    const std::filesystem::path file = dir / "stations.csv";
    std::ofstream(file, std::ios::binary) << "Station,Chainage,H,Surcharge\nA,0,2.0,\nB,20,2.6,5\nC,40,3.3,\n";
    return file;
}

// The verdict and governing check of a standard run as the sizing takes them: every
// judged row OK; the judged row of the highest ratio (none fails without a ratio here).
void ExpectReproduced(const nlohmann::json& line, const nlohmann::json& s) {
    bool ok = true;
    const nlohmann::json* best = nullptr;
    for (const nlohmann::json& row : s["Summary"]) {
        if (!row["Judged"].get<bool>()) continue;
        if (row["Verdict"] != "OK") ok = false;
        if (!row["Ratio"].is_null() && (best == nullptr || row["Ratio"].get<double>() > (*best)["Ratio"].get<double>()))
            best = &row;
    }
    EXPECT_EQ(line["AllOK"].get<bool>(), ok) << line.dump();
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(line["Governing"]["Case"], (*best)["Case"]) << line.dump();
    EXPECT_EQ(line["Governing"]["Check"], (*best)["Check"]);
    EXPECT_EQ(line["Ratio"], (*best)["Ratio"]);
}

TEST(CliLineStandard, ControlsReproduceEachRunUnderTheStandard) {
    testing::TempDir dir;
    DesignConditionsForm form;
    const std::filesystem::path plain = dir / "plain.dat";
    SaveDesignConditionsFile(plain, form.Controls());
    standards::EngineerInputs inputs;
    inputs.GroundClass = 2;
    inputs.SeismicZone = "B";
    StoreStandard(form, *standards::ShippedProfile("road-h24"), inputs);
    const std::filesystem::path stored = dir / "stored.dat";
    SaveDesignConditionsFile(stored, form.Controls());
    const std::string road = " --standard road-h24 --set GroundClass=2 --set SeismicZone=B";
    const std::string stations = Quoted(SaveStations(dir));

    const Result r = RunCli("line " + stations + " --template " + Quoted(plain) + road + " --json -j 1", dir);
    ASSERT_TRUE(r.Status == 0 || r.Status == 1) << r.Err;
    const std::vector<nlohmann::json> lines = JsonLines(r.Out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.back()["Standard"]["Id"], "road-h24");
    std::size_t checked = 0;
    for (const nlohmann::json& l : lines) {
        if (!l.contains("Controls")) continue;
        std::string sets;
        for (const auto& c : l["Controls"]) sets += " --set " + c.get<std::string>();
        const Result single = RunCli(Quoted(plain) + sets + road + " --json", dir);
        ASSERT_EQ(single.Status, 0) << single.Err;
        ExpectReproduced(l, JsonLines(single.Out).at(0));
        ++checked;
    }
    EXPECT_GE(checked, 5u);  // three stations and their classes

    // The template's stored standard: the same design.
    const Result s = RunCli("line " + stations + " --template " + Quoted(stored) + " --standard stored --json -j 1", dir);
    EXPECT_EQ(s.Out, r.Out);
    EXPECT_EQ(s.Status, r.Status);

    // The table names the standard.
    const Result table = RunCli("line " + stations + " --template " + Quoted(plain) + road + " -j 1", dir);
    EXPECT_NE(table.Out.find("設計基準: 道路土工 擁壁工指針(平成24年度版) の全荷重ケースで照査"), std::string::npos);

    // Refused: outputs a standard does not write yet, --set without a standard or for a box.
    const std::string base = "line " + stations + " --template " + Quoted(plain);
    for (const std::string& bad : {base + road + " --report-pdf " + Quoted(dir / "x.pdf"),
                                   base + road + " --dxf " + Quoted(dir / "dxf"), base + " --set GroundClass=2",
                                   base + road + " --set Edit37=500", base + " --standard no-such-standard"}) {
        const Result e = RunCli(bad, dir);
        EXPECT_EQ(e.Status, 2) << bad << e.Err;
        EXPECT_TRUE(e.Out.empty()) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

}  // namespace
}  // namespace stelvar
