// Every load case of a design standard in one run (--standard): each case is, bit for bit,
// the single run with the equivalent settings; the classic profile is today's single run
// (or the pair of seismic conditions); rules the program does not check are listed per
// case, never claimed.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli_harness.h"
#include "forms/allowable_stress.h"
#include "standards/profile.h"

namespace stelvar::cli_test {
namespace {

namespace fs = std::filesystem;

// A handful of walls: the corpus files and the default conditions, ordinary and seismic.
std::vector<std::string> Walls() {
    std::vector<std::string> out = {"", "--set RadioGroup5=1 --set Edit61=0.2 --set PageControl2=1"};
    for (const char* name : {"gravity_default.dat", "leaning_default.dat", "embankment.dat", "leaning_slope_cohesion.dat",
                             "seismic_key_water.dat"})
        out.push_back(Quoted(fs::path(STELVAR_SOURCE_DIR) / "fuzz" / "corpus" / name));
    return out;
}

nlohmann::json SingleRun(const nlohmann::json& standardCase) {
    // "Kh" is the case's and the run's field alike: the run's kh is the case's.
    nlohmann::json c = standardCase;
    c.erase("Name");
    c.erase("StandardChecks");
    c.erase("NotJudged");
    c.erase("Unchecked");
    return c;
}

std::string Shortest(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The allowable stresses σca, σcat, τca the window gives for σck in a case, as --set.
std::string Stresses(double sigmaCk, bool seismic) {
    const AllowableStresses t = ComputeAllowableStresses(sigmaCk, seismic);
    return " --set Edit23=" + FormatTwoDecimals(t.SigmaCa) + " --set Edit24=" + FormatTwoDecimals(t.SigmaCat) +
           " --set Edit25=" + FormatTwoDecimals(t.TauCa);
}

TEST(CliStandard, ClassicIsTheSingleRunOrThePair) {
    testing::TempDir dir;
    int seismicWalls = 0;
    for (const std::string& wall : Walls()) {
        const Result single = RunCli(wall + " --json", dir);
        const Result standard = RunCli(wall + " --standard classic --json", dir);
        ASSERT_EQ(single.Status, 0) << wall << single.Err;
        ASSERT_EQ(standard.Status, 0) << wall << standard.Err;
        const nlohmann::json one = JsonLines(single.Out).at(0);
        const nlohmann::json s = JsonLines(standard.Out).at(0);
        EXPECT_EQ(s["Standard"], (nlohmann::json{{"Id", "classic"}, {"Name", "従来の照査(常時・地震時)"}}));
        if (one["LoadCase"] == 1) {
            ++seismicWalls;
            const Result pair = RunCli(wall + " --case both --json", dir);
            ASSERT_EQ(pair.Status, 0) << wall << pair.Err;
            const nlohmann::json p = JsonLines(pair.Out).at(0);
            ASSERT_EQ(s["Cases"].size(), 2u) << wall;
            EXPECT_EQ(s["Cases"][0]["Name"], "常時");
            EXPECT_EQ(s["Cases"][1]["Name"], "地震時");
            EXPECT_EQ(s["Cases"][1]["Kh"], one["Kh"]);
            EXPECT_EQ(SingleRun(s["Cases"][0]), p["Ordinary"]) << wall;
            EXPECT_EQ(SingleRun(s["Cases"][1]), p["Seismic"]) << wall;
            EXPECT_EQ(SingleRun(s["Cases"][1]), one) << wall;
        } else {
            // Ordinary conditions have no seismic coefficient: the single run's one case.
            ASSERT_EQ(s["Cases"].size(), 1u) << wall;
            EXPECT_EQ(s["Cases"][0]["Name"], "常時");
            EXPECT_EQ(s["Cases"][0]["Kh"], 0.0);
            EXPECT_EQ(SingleRun(s["Cases"][0]), one) << wall;
            EXPECT_NE(standard.Err.find("地震時: 設計条件が常時のため"), std::string::npos) << standard.Err;
        }
        for (const nlohmann::json& c : s["Cases"]) EXPECT_EQ(c["Unchecked"], nlohmann::json::array()) << wall;
        for (const nlohmann::json& row : s["Summary"]) EXPECT_TRUE(row["Case"] == "常時" || row["Case"] == "地震時");
    }
    EXPECT_GE(seismicWalls, 2);
}

// Each case of the road profile against the single run an engineer would make by hand:
// 常時 in the ordinary case; レベル1地震時 in the seismic case with kh = cz·kh0 = 0.85 ×
// 0.15 (II種, B地域) and the seismic stresses; 衝突時 in the ordinary case with the
// seismic case's limits (Fs 1.2, n = 2, B/3) and stresses, and the collision load.
TEST(CliStandard, EachRoadCaseIsItsSingleRun) {
    testing::TempDir dir;
    const std::string kh = Shortest(0.85 * 0.15);
    for (const std::string& wall : Walls()) {
        const Result standard = RunCli(wall +
                                           " --standard road-h24 --set GroundClass=2 --set SeismicZone=B"
                                           " --set CrestLoadP=30 --set CrestLoadH=0.6 --json",
                                       dir);
        ASSERT_EQ(standard.Status, 0) << wall << standard.Err;
        const nlohmann::json s = JsonLines(standard.Out).at(0);
        ASSERT_EQ(s["Cases"].size(), 3u);
        const nlohmann::json plain = JsonLines(RunCli(wall + " --json", dir).Out).at(0);
        const double sigmaCk = plain["SigmaCk"];
        const bool seismicWall = plain["LoadCase"] == 1;
        const std::string ordinary = seismicWall ? " --set RadioGroup5=0" + Stresses(sigmaCk, false) : "";
        const std::string seismic =
            seismicWall ? " --set Edit61=" + kh : " --set RadioGroup5=1 --set Edit61=" + kh + Stresses(sigmaCk, true);
        const std::string collision = " --set RadioGroup5=0" + Stresses(sigmaCk, true) +
                                      " --set UserFsSliding=1.2 --set UserFsBearing=2 --set UserEccDivisor=3"
                                      " --set CrestLoadP=30 --set CrestLoadH=0.6";
        const std::vector<std::pair<std::string, std::string>> cases = {
            {"常時", ordinary}, {"レベル1地震時", seismic}, {"衝突時", collision}};
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Result single = RunCli(wall + cases[i].second + " --json", dir);
            ASSERT_EQ(single.Status, 0) << wall << cases[i].second << single.Err;
            EXPECT_EQ(s["Cases"][i]["Name"], cases[i].first);
            EXPECT_EQ(SingleRun(s["Cases"][i]), JsonLines(single.Out).at(0)) << wall << " " << cases[i].first;
            EXPECT_EQ(s["Cases"][i]["Unchecked"], nlohmann::json::array());
        }
        EXPECT_EQ(s["Cases"][1]["Kh"], 0.85 * 0.15);
        EXPECT_FALSE(s["Cases"][0].contains("CrestLoad"));
        EXPECT_EQ(s["Cases"][2]["CrestLoad"], (nlohmann::json{{"P", 30.0}, {"h", 0.6}}));
    }
}

// The development profile's rules are judged from each case's own figures (Mr/Mo from
// the printed Mr and Mo, |e| against B/6 and B/3), the checks it only shows are marked so,
// and the fence load enters every case.
TEST(CliStandard, RulesAreJudgedFromTheRunsFiguresAndErrorsNameTheBox) {
    testing::TempDir dir;
    const Result dev = RunCli("--standard development-r5 --set RegionalFactor=0.8 --set CrestLoadP=1 --json", dir);
    ASSERT_EQ(dev.Status, 0) << dev.Err;
    const nlohmann::json d = JsonLines(dev.Out).at(0);
    ASSERT_EQ(d["Cases"].size(), 3u);
    EXPECT_EQ(d["Cases"][1]["Kh"], 0.20 * 0.8);
    EXPECT_EQ(d["Cases"][2]["Kh"], 0.25 * 0.8);
    for (const nlohmann::json& c : d["Cases"]) {
        EXPECT_EQ(c["CrestLoad"], (nlohmann::json{{"P", 1.0}, {"h", 1.1}}));
        EXPECT_EQ(c["Unchecked"], nlohmann::json::array()) << c["Name"];
    }
    // 常時: Mr/Mo ≥ 1.5 and |e| < B/6; 大地震時: Mr/Mo ≥ 1.0 and |e| < B/3.
    for (const auto& [i, F, n] : std::vector<std::tuple<std::size_t, double, double>>{{0, 1.5, 6}, {2, 1.0, 3}}) {
        const nlohmann::json& c = d["Cases"][i];
        const double mr = c["Mr"], mo = c["Mo"], e = c["E"], B = c["PointX"][9];
        ASSERT_EQ(c["StandardChecks"].size(), 2u);
        const nlohmann::json& moment = c["StandardChecks"][0];
        EXPECT_EQ(moment["Check"], "OverturningMoment");
        EXPECT_EQ(moment["Value"], mr / mo);
        EXPECT_EQ(moment["Limit"], F);
        EXPECT_EQ(moment["Ok"], mr / mo >= F);
        EXPECT_NE(moment["Source"].get<std::string>().find("宅地"), std::string::npos);
        const nlohmann::json& resultant = c["StandardChecks"][1];
        EXPECT_EQ(resultant["Check"], "ResultantPosition");
        EXPECT_EQ(resultant["Value"], std::abs(e));
        EXPECT_EQ(resultant["Limit"], B / n);
        EXPECT_EQ(resultant["Ok"], std::abs(e) < B / n);
    }
    EXPECT_EQ(d["Cases"][0]["StandardChecks"][0]["Name"], "転倒: Mr/Mo ≧ 1.5");
    EXPECT_EQ(d["Cases"][0]["StandardChecks"][1]["Name"], "合力の作用位置: |e| < B/6");
    // 中地震時 shows its stability; 大地震時 does not judge its members: marked, no verdict.
    EXPECT_EQ(d["Cases"][1]["StandardChecks"], nlohmann::json::array());
    EXPECT_EQ(d["Cases"][1]["NotJudged"].size(), 1u);
    EXPECT_EQ(d["Cases"][2]["NotJudged"], nlohmann::json::array({"部材: 基準では許容応力度で判定しない"}));
    int notJudged = 0;
    for (const nlohmann::json& row : d["Summary"]) {
        const std::string check = row["Check"];
        const bool stability = check == "Sliding" || check == "Overturning" || check == "GroundReaction" || check == "Bearing";
        const bool member = check == "StemMid" || check == "StemFixed" || check == "Toe" || check == "Heel" || check == "Key";
        const bool shown = (row["Case"] == "中地震時" && stability) || (row["Case"] == "大地震時" && member);
        EXPECT_EQ(row["Judged"], !shown) << row;
        if (shown) {
            EXPECT_EQ(row["Verdict"], "NotJudged");
            EXPECT_FALSE(row["Governing"]);
            ++notJudged;
        }
    }
    EXPECT_GE(notJudged, 6);
    // The governing check of the wall: the judged row with the highest ratio of all cases.
    double highest = -1;
    std::string governingCase;
    for (const nlohmann::json& row : d["Summary"])
        if (row["Judged"] && !row["Ratio"].is_null() && row["Ratio"].get<double>() > highest) {
            highest = row["Ratio"];
            governingCase = row["Case"];
        }
    EXPECT_EQ(d["Governing"]["Ratio"], highest);
    EXPECT_EQ(d["Governing"]["Case"], governingCase);

    const Result text = RunCli("--standard development-r5", dir);
    EXPECT_NE(text.Out.find("基準の照査: 合力の作用位置: |e| < B/6"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("参考(基準では表示のみで判定しない)"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("擁壁全体の支配照査: "), std::string::npos) << text.Out;
    // Every judged check that fails is named, the checks only shown never.
    std::string failing;
    for (const nlohmann::json& row : d["Summary"])
        if (row["Judged"] && row["Verdict"] == "NO") {
            failing += (failing.empty() ? "" : "、") + row["Case"].get<std::string>();
        }
    ASSERT_FALSE(failing.empty());
    EXPECT_NE(text.Out.find("  判定NOの照査: 常時 つま先版、"), std::string::npos) << text.Out;
    EXPECT_EQ(text.Out.find("中地震時 鉛直支持力、"), std::string::npos) << text.Out;
    EXPECT_EQ(text.Out.find("未対応の照査"), std::string::npos) << text.Out;

    // The leaning wall: Mr/Mo judged as the safety-factor method judges it, the
    // resultant's position listed as not checked, with the reason.
    const Result leaning = RunCli("--set PageControl2=1 --standard development-r5 --json", dir);
    ASSERT_EQ(leaning.Status, 0) << leaning.Err;
    const nlohmann::json l = JsonLines(leaning.Out).at(0);
    EXPECT_EQ(l["Cases"][0]["StandardChecks"].size(), 1u);
    EXPECT_EQ(l["Cases"][0]["StandardChecks"][0]["Check"], "OverturningMoment");
    ASSERT_EQ(l["Cases"][0]["Unchecked"].size(), 1u);
    EXPECT_NE(l["Cases"][0]["Unchecked"][0].get<std::string>().find("もたれ式擁壁"), std::string::npos);

    const Result missing = RunCli("--standard road-h24", dir);
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("レベル1地震時: [地盤種別]を入力してください"), std::string::npos) << missing.Err;
    const Result unknown = RunCli("--standard road-h99", dir);
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_NE(unknown.Err.find("この設計基準はありません"), std::string::npos) << unknown.Err;
    const Result withCase = RunCli("--standard classic --case both", dir);
    EXPECT_EQ(withCase.Status, 2);
    // A standard none of whose cases applies gives no result, and says so.
    standards::Profile collisionOnly = *standards::ShippedProfile("road-h24");
    collisionOnly.Id = "collision-only";
    collisionOnly.Cases = {collisionOnly.Cases.at(2)};
    std::ofstream(dir / "collision.json", std::ios::binary) << standards::ProfileText(collisionOnly);
    const Result none = RunCli("--standard " + Quoted(dir / "collision.json") + " --json", dir);
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_NE(none.Err.find("この入力に当てはまる荷重ケースがありません"), std::string::npos) << none.Err;
}

// The engineer's own limit of the case's design case: the stricter of it and the
// standard's; allowable stresses of the engineer's own refuse a case of the other design
// case, naming it.
TEST(CliStandard, OwnLimitsTheStricterOwnStressesRefused) {
    testing::TempDir dir;
    const std::string road = " --standard road-h24 --set GroundClass=1 --set SeismicZone=A --json";
    for (const auto& [own, required] : std::vector<std::pair<const char*, double>>{{"1.5", 1.5}, {"1.0", 1.2}}) {
        const Result r = RunCli(std::string("--set UserFsSlidingE=") + own + road, dir);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const nlohmann::json j = JsonLines(r.Out).at(0);
        EXPECT_EQ(j["Cases"][1]["FsSlideReq"], required) << own;
        EXPECT_EQ(j["Cases"][0]["FsSlideReq"], 1.5);
        EXPECT_EQ(j["Cases"][1]["Kh"], 0.12);
    }
    const Result ownStresses = RunCli("--set Edit23=5.5" + road, dir);
    EXPECT_EQ(ownStresses.Status, 1);
    EXPECT_NE(ownStresses.Err.find("レベル1地震時: [許容応力度](σca,σcat,τca)"), std::string::npos) << ownStresses.Err;
}

// --case all is every case, as without --case; the documents are the summary of every
// case and then each case's own document, exactly as its single run writes it.
TEST(CliStandard, EveryCaseInOneRunWithItsDocuments) {
    testing::TempDir dir;
    const std::string dev = "--standard development-r5";
    const Result all = RunCli(dev + " --case all --json", dir);
    ASSERT_EQ(all.Status, 0) << all.Err;
    EXPECT_EQ(all.Out, RunCli(dev + " --json", dir).Out);
    EXPECT_EQ(RunCli("--case all", dir).Status, 2);
    for (const char* refused : {" --case both", " --case seismic", " --wmf w", " --ground-json"})
        EXPECT_EQ(RunCli(dev + refused, dir).Status, 2) << refused;

    const Result docs = RunCli(dev + " --txt " + Quoted(dir / "std.txt") + " --pdf " + Quoted(dir / "std.pdf"), dir);
    ASSERT_EQ(docs.Status, 0) << docs.Err;
    // The single runs by hand: 常時 as the default conditions, 中地震時 kh = 0.20 and
    // 大地震時 kh = 0.25 with the seismic stresses, 大地震時 with Fs 1.0 and n = 1.
    const nlohmann::json plain = JsonLines(RunCli("--json", dir).Out).at(0);
    const std::string seismic = " --set RadioGroup5=1" + Stresses(plain["SigmaCk"], true);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"常時", ""},
        {"中地震時", seismic + " --set Edit61=0.2"},
        {"大地震時", seismic + " --set Edit61=0.25 --set UserFsSlidingE=1 --set UserFsBearingE=1"}};
    const std::string bytes = Contents(dir / "std.txt");
    // The summary first (照査結果一覧 in Shift-JIS), then each case's document whole, in order.
    EXPECT_EQ(bytes.rfind("\x8f\xc6\x8d\xb8\x8c\x8b\x89\xca\x88\xea\x97\x97\r\n", 0), 0u);
    std::size_t at = 0;
    int pages = 1;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string txt = "c" + std::to_string(i) + ".txt", pdf = "c" + std::to_string(i) + ".pdf";
        ASSERT_EQ(RunCli(cases[i].second + " --txt " + Quoted(dir / txt) + " --pdf " + Quoted(dir / pdf), dir).Status, 0);
        const std::string single = Contents(dir / txt);
        ASSERT_FALSE(single.empty());
        const std::size_t found = bytes.find(single, at);
        ASSERT_NE(found, std::string::npos) << cases[i].first;
        at = found + single.size();
        const std::string singlePdf = Contents(dir / pdf);
        const std::size_t count = singlePdf.find("/Count ");
        ASSERT_NE(count, std::string::npos);
        pages += std::stoi(singlePdf.substr(count + 7));
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_NE(Contents(dir / "std.pdf").find("/Count " + std::to_string(pages) + "\r\n"), std::string::npos) << pages;

    // The printed report for delivery and as Word: the summary page, then each case's
    // print-all pages, as the pair prints its two.
    const Result report =
        RunCli(dev + " --report-pdf " + Quoted(dir / "std_report.pdf") + " --docx " + Quoted(dir / "std.docx"), dir);
    ASSERT_EQ(report.Status, 0) << report.Err;
    ASSERT_EQ(RunCli("--report-pdf " + Quoted(dir / "single_report.pdf"), dir).Status, 0);
    const auto pageCount = [](const std::string& pdf) {
        int n = 0;
        for (std::size_t p = pdf.find("/Type /Page "); p != std::string::npos; p = pdf.find("/Type /Page ", p + 1)) ++n;
        return n;
    };
    const int single = pageCount(Contents(dir / "single_report.pdf"));
    ASSERT_GT(single, 0);
    EXPECT_EQ(pageCount(Contents(dir / "std_report.pdf")), 1 + 3 * single);
    EXPECT_EQ(Contents(dir / "std.docx").rfind("PK", 0), 0u);
}

// --dxf with a standard draws the one section with every case's verdicts, as --case both
// draws the pair's two: each case heads its columns, its ratios are the summary's, a row
// the standard only shows reads 参考, each seismic case's kh and the standard are named.
TEST(CliStandard, TheDrawingCarriesEveryCasesVerdicts) {
    testing::TempDir dir;
    const std::string wall = Quoted(fs::path(STELVAR_SOURCE_DIR) / "fuzz" / "corpus" / "seismic_key_water.dat");
    const std::string dev = wall + " --standard development-r5 --set RegionalFactor=0.8";
    const Result r = RunCli(dev + " --json --dxf " + Quoted(dir / "dev.dxf"), dir);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string sheet = Contents(dir / "dev.dxf");
    const nlohmann::json s = JsonLines(r.Out).at(0);
    EXPECT_NE(sheet.find("盛土等防災マニュアル(令和5年)・宅地防災マニュアル(令和4年)"), std::string::npos);
    EXPECT_NE(sheet.find("常時・中地震時・大地震時"), std::string::npos);
    EXPECT_NE(sheet.find("kh=0.16(中地震時)  0.2(大地震時)"), std::string::npos);
    EXPECT_NE(sheet.find("参考"), std::string::npos);
    // Every ratio of the summary, to three decimals, is on the sheet.
    for (const nlohmann::json& row : s["Summary"]) {
        if (row["Ratio"].is_null()) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", row["Ratio"].get<double>());
        EXPECT_NE(sheet.find(std::string("\n  1\n") + text + "\n"), std::string::npos) << row.dump();
    }

    // The same sheet without --json; several inputs still refused.
    const Result again = RunCli(dev + " --dxf " + Quoted(dir / "again.dxf"), dir);
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(Contents(dir / "again.dxf"), sheet);
    const Result two = RunCli(wall + " " + wall + " --standard classic --dxf " + Quoted(dir / "two.dxf"), dir);
    EXPECT_EQ(two.Status, 2);
    EXPECT_FALSE(fs::exists(dir / "two.dxf"));
}

}  // namespace
}  // namespace stelvar::cli_test
