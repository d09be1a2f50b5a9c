// The results spreadsheet of a batch and of a pair (stelvar-cli --xlsx): one row per input
// and case, whose cells are the JSON's own figures, read back with openpyxl; a refused or
// unreadable input has its row with the reason in Japanese; names and texts from outside
// (code page 932 file names, control characters, a 40,000-character line) leave the file
// well-formed and every other row in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_harness.h"
#include "documents/design_file.h"
#include "forms/design_conditions.h"
#include "text/safe_text.h"

namespace stelvar::cli_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

// The sheet "計算結果" as a spreadsheet program's library reads it, and whether every XML
// part of the package is well-formed: {"wellformed": [...bad parts], "rows": [[...]],
// "widths": [...]} (widths of the columns in characters, 0 for the default).
nlohmann::json ReadSheet(const fs::path& book, const testing::TempDir& dir) {
    const fs::path script = dir / "read_sheet.py";
    std::ofstream(script) << R"(import json, sys, zipfile
import xml.dom.minidom
import openpyxl
from openpyxl.utils import get_column_letter
bad = []
with zipfile.ZipFile(sys.argv[1]) as z:
    for n in z.namelist():
        if n.endswith('.xml') or n.endswith('.rels'):
            try:
                xml.dom.minidom.parseString(z.read(n))
            except Exception:
                bad.append(n)
ws = openpyxl.load_workbook(sys.argv[1])['計算結果']
rows = [list(r) for r in ws.iter_rows(values_only=True)]
widths = [ws.column_dimensions[get_column_letter(i + 1)].width or 0 for i in range(len(rows[0]))]
json.dump({'bad': bad, 'rows': rows, 'widths': widths}, sys.stdout, ensure_ascii=False)
)";
    const Result r = RunShell(std::string(kPython) + " " + Quoted(script) + " " + Quoted(book), dir);
    if (r.Status != 0) {
        ADD_FAILURE() << "cannot read " << book << ": " << r.Out << Contents(dir / "stderr.txt");
        return nlohmann::json::object({{"bad", {}}, {"rows", {{}}}, {"widths", {}}});
    }
    return nlohmann::json::parse(r.Out);
}

bool HaveOpenpyxl(const testing::TempDir& dir) {
    return RunShell(std::string(kPython) + " -c 'import openpyxl'", dir).Status == 0;
}

// Columns a text takes: East Asian wide characters two.
std::size_t Columns(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        n += len >= 3 ? 2 : 1;  // kana, kanji and full-width forms; σ, τ and γ are two bytes
        i += len;
    }
    return n;
}

// Fifty walls of both types and both cases, soils, heights and loads drawn at random
// within ordinary ranges (a fixed seed: the same walls every time).
void SaveRandomWalls(const fs::path& folder) {
    fs::create_directories(folder);
    std::mt19937 rng(25);
    const auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const auto text = [](double x, int decimals) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        return std::string(buf);
    };
    for (int i = 0; i < 50; ++i) {
        DesignConditionsForm f;
        const bool leaning = i % 4 == 3;
        if (leaning) f.SetIndex("PageControl2", 1);
        f.SetText("Edit15", text(pick(16, 21), 1));
        f.SetText("Edit14", text(pick(25, 40), 0));
        f.SetText("Edit21", text(pick(0, 8), 1));
        f.SetText("Edit1", text(pick(0, 15), 1));
        f.SetText("Edit42", text(pick(20, 40), 0));
        if (!leaning) {
            f.SetText("Edit38", text(pick(1500, 4500), 0));
            const double front = pick(300, 900), crest = pick(300, 800), back = pick(0, 1200), toe = pick(100, 600),
                         heel = pick(100, 600);
            f.SetText("Edit36", text(front, 0));
            f.SetText("Edit37", text(crest, 0));
            f.SetText("Edit2", text(back, 0));
            f.SetText("Edit34", text(toe, 0));
            f.SetText("Edit30", text(heel, 0));
            f.SetText("Edit31", text(front + crest + back + toe + heel, 0));
        }
        if (i % 2 == 1) {
            f.SetIndex("RadioGroup5", 1);
            f.SetText("Edit61", text(pick(0.1, 0.25), 2));
        }
        std::ofstream out(folder / ("wall" + std::to_string(100 + i) + ".dat"), std::ios::binary);
        out << DesignConditionsFileBytes(f.Controls());
    }
}

TEST(CliXlsx, EveryCellIsTheJsonFigureForFiftyRandomWallsAndAPair) {
    testing::TempDir dir;
    if (RunShell(std::string(kPython) + " -c 'import openpyxl'", dir).Status != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string check =
        std::string(kPython) + " " + Quoted(fs::path(STELVAR_SOURCE_DIR) / "tests/office/xlsx_check.py");
    SaveRandomWalls(dir / "walls");

    const fs::path book = dir / "out" / "walls.xlsx";
    const Result batch = RunCli(Quoted(dir / "walls") + " --json --xlsx " + Quoted(book), dir);
    std::ofstream(dir / "walls.jsonl") << batch.Out;
    ASSERT_TRUE(fs::exists(book)) << batch.Err;
    const Result read = RunShell(check + " " + Quoted(book) + " " + Quoted(dir / "walls.jsonl"), dir);
    EXPECT_EQ(read.Status, 0) << read.Out;
    EXPECT_NE(read.Out.find("rows compared, 0 faults"), std::string::npos) << read.Out;

    // The seismic walls as pairs: a row per case.
    const fs::path pairs = dir / "pairs.xlsx";
    const Result both = RunCli(Quoted(dir / "walls" / "wall101.dat") + " " + Quoted(dir / "walls" / "wall103.dat") +
                                   " --case both --json --xlsx " + Quoted(pairs),
                               dir);
    std::ofstream(dir / "pairs.jsonl") << both.Out;
    const Result readPairs = RunShell(check + " " + Quoted(pairs) + " " + Quoted(dir / "pairs.jsonl"), dir);
    EXPECT_EQ(readPairs.Status, 0) << both.Err << readPairs.Out;
    // Each pair that ran has its two rows (a refused one its reason).
    EXPECT_NE(readPairs.Out.find(" rows compared, 0 faults"), std::string::npos) << readPairs.Out;
    EXPECT_EQ(readPairs.Out.rfind("0 rows", 0), std::string::npos) << readPairs.Out;

    // A refused input keeps its row with the reason.
    const Result refused = RunCli("--set Edit15=0 --xlsx " + Quoted(dir / "refused.xlsx"), dir);
    EXPECT_EQ(refused.Status, 1);
    const Result reason = RunShell(std::string(kPython) + " -c \"import openpyxl; ws = openpyxl.load_workbook('" +
                                       (dir / "refused.xlsx").string() +
                                       "')['計算結果']; print(list(ws.iter_rows(values_only=True))[1][2])\"",
                                   dir);
    EXPECT_NE(reason.Out.find("入力エラー: [裏込め土 γs(kN/m3)]の値が範囲外です。"), std::string::npos) << reason.Out;
}

// Under a design standard a row per case, as --case both writes the pair's two: the case's
// name, the verdicts the standard gives (参考 for the checks it only shows; 転倒 every
// overturning rule of the case), its governing check and ratio, and each ratio of the
// JSON's summary.
TEST(CliXlsx, AStandardsRunHasARowPerCaseWithItsVerdicts) {
    testing::TempDir dir;
    if (!HaveOpenpyxl(dir)) GTEST_SKIP() << "python3-openpyxl is not installed";
    const fs::path book = dir / "std.xlsx";
    const Result r =
        RunCli("--standard development-r5 --set RegionalFactor=0.8 --json --xlsx " + Quoted(book), dir);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const nlohmann::json run = JsonLines(r.Out).at(0);
    const nlohmann::json sheet = ReadSheet(book, dir);
    EXPECT_TRUE(sheet["bad"].empty());
    const nlohmann::json& rows = sheet["rows"];
    ASSERT_EQ(rows.size(), 4u);  // the titles, then 常時, 中地震時, 大地震時
    const nlohmann::json& titles = rows[0];
    const auto column = [&](const std::string& title) {
        for (std::size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == title) return i;
        ADD_FAILURE() << title;
        return std::size_t{0};
    };
    const std::vector<std::string> cases = {"常時", "中地震時", "大地震時"};
    ASSERT_EQ(run["Cases"].size(), cases.size());
    for (std::size_t c = 0; c < cases.size(); ++c) ASSERT_EQ(run["Cases"][c]["Name"], cases[c]);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const nlohmann::json& row = rows[c + 1];
        EXPECT_EQ(row[column("入力")], "(既定の設計条件)");
        EXPECT_EQ(row[column("ケース")], cases[c]);
        EXPECT_EQ(row[column("状態")], "計算済");
        // The verdicts from the case's rows of the JSON: NO when a judged one fails.
        const std::vector<std::pair<std::string, std::vector<std::string>>> verdicts = {
            {"滑動", {"Sliding"}},
            {"転倒", {"Overturning", "OverturningMoment", "OverturningEccentricity", "ResultantPosition"}},
            {"地盤反力度", {"GroundReaction"}},
            {"鉛直支持力", {"Bearing"}}};
        for (const auto& [title, checks] : verdicts) {
            bool judged = false, failed = false;
            for (const nlohmann::json& s : run["Summary"]) {
                if (s["Case"] != cases[c] ||
                    std::find(checks.begin(), checks.end(), s["Check"].get<std::string>()) == checks.end())
                    continue;
                if (!s["Judged"].get<bool>()) continue;
                judged = true;
                failed = failed || s["Verdict"] != "OK";
            }
            EXPECT_EQ(row[column(title)], !judged ? "参考" : failed ? "NO" : "OK") << cases[c] << " " << title;
        }
        for (const nlohmann::json& s : run["Summary"]) {
            if (s["Case"] != cases[c]) continue;
            if (s["Governing"].get<bool>()) {
                EXPECT_NEAR(row[column("最大比率")].get<double>(), s["Ratio"].get<double>(), 1e-12) << cases[c];
            }
            if (s["Check"] == "Sliding") {
                EXPECT_NEAR(row[column("比率:滑動")].get<double>(), s["Ratio"].get<double>(), 1e-12) << cases[c];
            }
            if (s["Check"] == "Bearing") {
                EXPECT_NEAR(row[column("比率:鉛直支持力")].get<double>(), s["Ratio"].get<double>(), 1e-12) << cases[c];
            }
        }
    }
    // What an engineer reads: 中地震時 only shows its stability; 大地震時 fails its bearing,
    // 常時 its toe (the governing check named).
    EXPECT_EQ(rows[2][column("滑動")], "参考");
    EXPECT_EQ(rows[3][column("鉛直支持力")], "NO");
    EXPECT_EQ(rows[1][column("支配照査")], "つま先版");
    EXPECT_EQ(rows[2][column("支配照査")], "つま先版");
}

// What an engineer reads in the sheet: why an input did not run, in Japanese on one line
// (refused, unreadable, missing, a pair refused); a unit with every figure; columns as
// wide as their titles; the wall whose four checks all fail without a ratio still names
// its governing check; the default conditions by their name.
TEST(CliXlsx, TheSheetSaysWhyWithUnitsAndWidths) {
    testing::TempDir dir;
    if (!HaveOpenpyxl(dir)) GTEST_SKIP() << "python3-openpyxl is not installed";
    fs::create_directories(dir / "walls");
    DesignConditionsForm good;
    SaveDesignConditionsFile(dir / "walls/a_good.dat", good.Controls());
    DesignConditionsForm refused;
    refused.SetText("Edit15", "0");
    SaveDesignConditionsFile(dir / "walls/b_refused.dat", refused.Controls());
    std::ofstream(dir / "walls/c_broken.dat", std::ios::binary) << "\x81\x7f\xff not a design file\r\n";
    const Result batch =
        RunCli(Quoted(dir / "walls") + " " + Quoted(dir / "walls/d_missing.dat") + " --xlsx " + Quoted(dir / "b.xlsx"), dir);
    EXPECT_EQ(batch.Status, 1);
    const nlohmann::json sheet = ReadSheet(dir / "b.xlsx", dir);
    EXPECT_TRUE(sheet["bad"].empty()) << sheet["bad"];
    const auto& rows = sheet["rows"];
    ASSERT_EQ(rows.size(), 5u) << rows;

    const auto& head = rows[0];
    const std::vector<std::string> figures = {
        "Pa(kN/m)", "Vo(kN/m)", "Ho(kN/m)", "e(m)", "q1(kN/m2)", "q2(kN/m2)", "qu(kN/m2)", "Fs",
        "たて壁中間部σc1(N/mm2)", "たて壁中間部σc2(N/mm2)", "たて壁固定部σc1(N/mm2)", "たて壁固定部σc2(N/mm2)",
        "つま先版σct(N/mm2)", "つま先版τc(N/mm2)", "かかと版σct(N/mm2)", "かかと版τc(N/mm2)", "突起σct(N/mm2)",
        "突起τc(N/mm2)"};
    ASSERT_EQ(head.size(), 18u + figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(head[18 + i], figures[i]);
    for (std::size_t c = 0; c < head.size(); ++c)
        EXPECT_GE(sheet["widths"][c].get<double>(), static_cast<double>(Columns(head[c].get<std::string>())))
            << head[c];

    const auto status = [&](std::size_t row) { return rows[row][2].get<std::string>(); };
    EXPECT_EQ(status(1), "計算済");
    EXPECT_EQ(status(2), "入力エラー: [裏込め土 γs(kN/m3)]の値が範囲外です。 1～100の範囲で入力して下さい。");
    EXPECT_TRUE(status(3).starts_with("読み込みエラー: ")) << status(3);
    EXPECT_EQ(status(4), "読み込みエラー: ファイルがありません");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(status(r).find_first_of("\r\n"), std::string::npos) << status(r);
        // The reason column as wide as its reasons (up to a limit).
        EXPECT_GE(sheet["widths"][2].get<double>(), std::min<double>(60, static_cast<double>(Columns(status(r)))));
    }

    // The default conditions, a leaning wall under a load that fails all four checks, none
    // with a ratio (no safety factor, no reaction, no bearing width).
    const Result worst = RunCli("--set PageControl2=1 Edit1=200 --xlsx " + Quoted(dir / "w.xlsx"), dir);
    EXPECT_EQ(worst.Status, 0) << worst.Err;
    const nlohmann::json w = ReadSheet(dir / "w.xlsx", dir)["rows"];
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1][0], "(既定の設計条件)");
    EXPECT_EQ(w[1][2], "計算済");
    for (std::size_t k = 3; k < 7; ++k) EXPECT_EQ(w[1][k], "NO");
    EXPECT_EQ(w[1][7], "滑動");
    EXPECT_EQ(w[1][8], "---");

    // A pair refused: the case and its first error, on one line.
    const Result pair = RunCli("--case both --xlsx " + Quoted(dir / "p.xlsx"), dir);
    EXPECT_EQ(pair.Status, 1);
    const nlohmann::json p = ReadSheet(dir / "p.xlsx", dir)["rows"];
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1][0], "(既定の設計条件)");
    EXPECT_TRUE(p[1][2].get<std::string>().starts_with("地震時: 入力エラー: 常時・地震時一括計算は[地震時]の設計条件から行います。"))
        << p[1][2];
    EXPECT_EQ(p[1][2].get<std::string>().find('\n'), std::string::npos);

    // The run went through but its document could not be written (a file where the
    // folder should be).
    std::ofstream(dir / "plain") << "x";
    const Result write = RunCli("--txt " + Quoted(dir / "plain/x.txt") + " --xlsx " + Quoted(dir / "t.xlsx"), dir);
    EXPECT_EQ(write.Status, 1);
    const nlohmann::json t = ReadSheet(dir / "t.xlsx", dir)["rows"];
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[1][2].get<std::string>().starts_with("書き出しエラー: cannot create folder")) << t[1][2];

    // The ordinary case of seismic conditions whose stresses are one's own: refused, and
    // the row is there with the reason (it was missing).
    const Result own = RunCli("--set RadioGroup5=1 Edit61=0.2 Edit23=5.5 --case ordinary --xlsx " + Quoted(dir / "o.xlsx"), dir);
    EXPECT_EQ(own.Status, 1);
    const nlohmann::json o = ReadSheet(dir / "o.xlsx", dir)["rows"];
    ASSERT_EQ(o.size(), 2u);
    EXPECT_TRUE(o[1][2].get<std::string>().starts_with("入力エラー: [許容応力度](σca,σcat,τca)がσckから求まる")) << o[1][2];
}

// A file name in code page 932 bytes (as unzip leaves a name from a Windows archive) and a
// 件名 with control characters: the run goes on, the name is shown converted in the JSON,
// the messages and the sheet, and the file is well-formed.
TEST(CliXlsx, ANameFromWindowsAndControlCharactersLeaveTheFileWellFormed) {
    testing::TempDir dir;
    if (!HaveOpenpyxl(dir)) GTEST_SKIP() << "python3-openpyxl is not installed";
    fs::create_directories(dir / "walls");
    DesignConditionsForm f;
    f.SetText(design_conditions::kTitle, "件名\x01\x0B擁壁");
    const std::string sjisName = "c_\x95\x57\x8f\x80.dat";  // c_標準.dat in code page 932
    SaveDesignConditionsFile(dir / "walls" / sjisName, f.Controls());
    SaveDesignConditionsFile(dir / "walls/a.dat", f.Controls());
    const Result r = RunCli(Quoted(dir / "walls") + " --json --xlsx " + Quoted(dir / "out.xlsx"), dir);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(IsValidUtf8(r.Out));
    const auto lines = JsonLines(r.Out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["File"], (dir / "walls/c_標準.dat").string());
    EXPECT_NE(r.Err.find("c_標準.dat: note: "), std::string::npos) << r.Err;
    const nlohmann::json sheet = ReadSheet(dir / "out.xlsx", dir);
    EXPECT_TRUE(sheet["bad"].empty()) << sheet["bad"];
    ASSERT_EQ(sheet["rows"].size(), 3u);
    EXPECT_EQ(sheet["rows"][2][0], (dir / "walls/c_標準.dat").string());
    EXPECT_EQ(sheet["rows"][2][2], "計算済");

    // Named on the command line by its bytes, alone and as a pair.
    const Result one = RunCli(Quoted(dir / "walls" / sjisName) + " --json", dir);
    EXPECT_EQ(one.Status, 0) << one.Err;
    EXPECT_EQ(JsonLines(one.Out).at(0)["File"], (dir / "walls/c_標準.dat").string());
}

// One input with a 40,000-character line: its row says why, cut at the cell's limit with
// the mark; the other inputs keep theirs; libxlsxwriter's own messages stay off the screen.
TEST(CliXlsx, AHugeLineCostsOnlyItsOwnRow) {
    testing::TempDir dir;
    if (!HaveOpenpyxl(dir)) GTEST_SKIP() << "python3-openpyxl is not installed";
    fs::create_directories(dir / "walls");
    DesignConditionsForm f;
    SaveDesignConditionsFile(dir / "walls/a.dat", f.Controls());
    SaveDesignConditionsFile(dir / "walls/c.dat", f.Controls());
    std::ofstream(dir / "walls/b_long.dat", std::ios::binary)
        << Contents(dir / "walls/a.dat") << std::string(40000, 'x') << "\r\n";
    const Result r = RunCli(Quoted(dir / "walls") + " --xlsx " + Quoted(dir / "out.xlsx"), dir);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err.find("[ERROR]"), std::string::npos);
    EXPECT_NE(r.Err.find("note: セルの上限32,767文字を超える"), std::string::npos) << r.Err.substr(0, 300);
    const nlohmann::json sheet = ReadSheet(dir / "out.xlsx", dir);
    EXPECT_TRUE(sheet["bad"].empty());
    const auto& rows = sheet["rows"];
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][2], "計算済");
    EXPECT_EQ(rows[3][2], "計算済");
    const std::string why = rows[2][2];
    EXPECT_TRUE(why.starts_with("読み込みエラー: ")) << why.substr(0, 200);
    EXPECT_TRUE(why.ends_with("…(以下省略)"));
    std::size_t characters = 0;
    for (char c : why) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_EQ(characters, 32767u);
}

// A spreadsheet that cannot be put together (here the file-size limit stops the zip):
// the program's own message naming the file, not libxlsxwriter's, and no file.
TEST(CliXlsx, AWriteThatFailsSaysSoInTheProgramsWords) {
    testing::TempDir dir;
    const Result r = RunShell("ulimit -f 2; " + std::string(STELVAR_CLI_PATH) + " --xlsx " + Quoted(dir / "out.xlsx"), dir);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err.find("[ERROR]"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("stelvar-cli: cannot write '" + (dir / "out.xlsx").string() + "': "), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(dir / "out.xlsx"));
}

}  // namespace
}  // namespace stelvar::cli_test
