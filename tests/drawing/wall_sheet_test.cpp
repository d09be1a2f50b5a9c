#include "drawing/wall_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/file_io.h"
#include "drawing/line_sheets.h"
#include "forms/design_conditions.h"
#include "text/safe_text.h"

namespace stelvar::drawing {
namespace {

RunOutcome RunOf(const std::vector<std::pair<std::string, std::string>>& settings) {
    DesignConditionsForm conditions;
    for (const auto& [name, value] : settings) conditions.SetValue(name, value);
    return RunCalculation(conditions.Controls());
}

WallSheetInput SheetOf(const RunOutcome& outcome) {
    WallSheetInput in;
    in.Title = "擁壁A";
    in.Cases.push_back({DesignCase::Ordinary, &outcome});
    in.Options.Date = "2026年12月14日";
    return in;
}

bool Has(const std::vector<double>& values, double v) {
    return std::any_of(values.begin(), values.end(), [&](double m) { return std::fabs(m - v) < 0.5; });
}

// The default gravity wall (tT 200, wF 600, wC 400, wB 1000, wK 200, B 2400, hB 200,
// hS 3000, Df 1.2 m): every width and height is dimensioned at its true size in mm.
TEST(WallSheet, TheDefaultGravityWallIsDimensionedAtItsTrueSize) {
    const RunOutcome outcome = RunOf({});
    const DxfDocument doc = WallSheet(SheetOf(outcome));
    const std::vector<double>& m = doc.Measurements();
    for (double v : {200.0, 600.0, 400.0, 1000.0, 2000.0, 2400.0, 3000.0, 3200.0}) EXPECT_TRUE(Has(m, v)) << v;
    // Nothing but these (the gravel is 200 as well).
    for (double v : m)
        EXPECT_TRUE(Has({200, 600, 400, 1000, 2000, 2400, 3000, 3200}, v)) << "unexpected dimension " << v;
}

// The key is drawn and dimensioned (its place, width and depth), and the gravel it cuts
// through counts without it.
TEST(WallSheet, TheKeyIsDimensionedAndCutsTheGravel) {
    const RunOutcome outcome =
        RunOf({{"RadioGroup2", "1"}, {"Edit35", "800"}, {"Edit40", "400"}, {"Edit41", "450"}});
    const DxfDocument doc = WallSheet(SheetOf(outcome));
    for (double v : {800.0, 400.0, 450.0}) EXPECT_TRUE(Has(doc.Measurements(), v)) << v;
    const SectionGeometry g = GeometryOf(outcome.Object);
    ASSERT_TRUE(g.Key);
    DrawingOptions o;
    const Quantities q = QuantitiesOf(g, o);
    EXPECT_NEAR(q.GravelArea, 2.4 - 0.4, 1e-9);
    EXPECT_NEAR(q.GravelVolume, 2.4 * 0.2 - 0.4 * 0.2, 1e-9);
    // A key shallower than the gravel sits in it: the gravel runs on under it.
    o.GravelThickness = 600;
    const Quantities deep = QuantitiesOf(g, o);
    EXPECT_NEAR(deep.GravelArea, 2.4, 1e-9);
    EXPECT_NEAR(deep.GravelVolume, 2.4 * 0.6 - 0.4 * 0.45, 1e-9);
    EXPECT_NEAR(deep.Concrete, 4.08 + 0.4 * 0.45, 1e-9);
}

// An embankment's slope is drawn up to its shoulder, at the crest's back edge plus n·Hs
// across and Hs up, then level; its height is dimensioned to that shoulder. (A slope
// that had not reached its height within the drawn reach used to stop short of it, with
// the height's extension line running through the air above it.)
TEST(WallSheet, AnEmbankmentRisesToItsShoulderWhereItsHeightIsDimensioned) {
    struct Case {
        const char* N;
        const char* Hs;
        double n, hs;
    };
    for (const Case& c : {Case{"1.5", "2000", 1.5, 2000}, Case{"2.0", "3000", 2.0, 3000}, Case{"1.0", "500", 1.0, 500}}) {
        SCOPED_TRACE(c.Hs);
        const RunOutcome outcome = RunOf({{"TabControl1", "2"}, {"ComboBox1", c.N}, {"Edit28", c.Hs}});
        const SectionGeometry g = GeometryOf(outcome.Object);
        const double top = g.Height + c.hs;
        const auto shoulder = std::find_if(g.Backfill.begin(), g.Backfill.end(), [&](const Vec& v) { return v.Y >= top - 1e-6; });
        ASSERT_NE(shoulder, g.Backfill.end());
        EXPECT_NEAR(shoulder->X, g.Backfill.front().X + c.n * c.hs, 1e-6);
        for (auto v = shoulder; v != g.Backfill.end(); ++v) EXPECT_NEAR(v->Y, top, 1e-6);
        EXPECT_GT(g.Backfill.back().X, shoulder->X);
        const DxfDocument doc = WallSheet(SheetOf(outcome));
        EXPECT_TRUE(Has(doc.Measurements(), c.hs));
    }
}

// The quantities per metre of the default wall by hand.
TEST(WallSheet, QuantitiesPerMetreOfTheDefaultWall) {
    const RunOutcome outcome = RunOf({});
    DrawingOptions o;
    const Quantities q = QuantitiesOf(GeometryOf(outcome.Object), o);
    EXPECT_NEAR(q.Concrete, 2.4 * 0.2 + (2.0 + 0.4) / 2 * 3.0, 1e-9);  // = W / γc = 93.84 / 23
    EXPECT_NEAR(q.Concrete, 93.84 / 23.0, 1e-9);
    EXPECT_NEAR(q.Formwork, std::sqrt(0.6 * 0.6 + 9) + std::sqrt(1 + 9) + 2 * 0.2, 1e-9);
    EXPECT_NEAR(q.GravelArea, 2.4, 1e-9);
    EXPECT_NEAR(q.GravelVolume, 0.48, 1e-9);
    // The face above the front ground: from Df = 1.2 m to the crest at 3.2 m, along the
    // 1:0.2 slope; one pipe per 3 m2.
    EXPECT_NEAR(q.FrontFace, 2.0 * std::sqrt(1 + 0.2 * 0.2), 1e-9);
    EXPECT_NEAR(q.Drains, 2.0 * std::sqrt(1 + 0.2 * 0.2) / 3.0, 1e-9);
    EXPECT_NEAR(q.Joints, 0.1, 1e-12);
    o.DrainArea = 2.0;
    o.JointSpacing = 12.5;
    const Quantities r = QuantitiesOf(GeometryOf(outcome.Object), o);
    EXPECT_NEAR(r.Drains, 2.0 * std::sqrt(1 + 0.2 * 0.2) / 2.0, 1e-9);
    EXPECT_NEAR(r.Joints, 0.08, 1e-12);
}

// Options out of their ranges and a section too big for the sheet at the scale are
// refused with the engineer's words; the drawing already there stays as it was.
TEST(WallSheet, RefusedDrawingsLeaveTheFileAsItWas) {
    const RunOutcome outcome = RunOf({});
    struct Case {
        const char* Name;
        DrawingOptions Options;
        const char* Says;
    };
    std::vector<Case> cases;
    cases.push_back({"scale", {}, "縮尺"});
    cases.back().Options.Scale = 40;
    cases.push_back({"gravel", {}, "基礎材厚"});
    cases.back().Options.GravelThickness = -1;
    cases.push_back({"drains", {}, "水抜き"});
    cases.back().Options.DrainArea = 0;
    cases.push_back({"joints", {}, "伸縮目地"});
    cases.back().Options.JointSpacing = std::nan("");
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "refused.dxf";
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << "earlier";
        WallSheetInput in = SheetOf(outcome);
        in.Options = c.Options;
        try {
            WriteWallSheet(in, file);
            ADD_FAILURE() << c.Name << ": not refused";
        } catch (const DrawingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << c.Name << ": " << e.what();
        }
        EXPECT_EQ(ReadWholeFile(file), "earlier") << c.Name;
    }
    // A tall wall on a steep slope does not fit A3 at 1:20, and does at 1:100.
    const RunOutcome tall = RunOf({{"TabControl1", "1"}, {"ComboBox1", "1.5"}, {"Edit38", "9000"}});
    WallSheetInput in = SheetOf(tall);
    in.Options.Scale = 20;
    EXPECT_THROW(WriteWallSheet(in, file), DrawingError);
    EXPECT_EQ(ReadWholeFile(file), "earlier");
    in.Options.Scale = 100;
    EXPECT_NO_THROW(WallSheet(in));
    // A folder where the file should be: FileError, nothing replaced.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "a-folder.dxf";
    std::filesystem::create_directories(folder);
    EXPECT_THROW(WriteWallSheet(SheetOf(outcome), folder), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace stelvar::drawing

namespace stelvar::drawing {
namespace {

// The line's quantities: the gravel by average end areas over the stations' base widths
// (no key), the concrete and formwork the line's own, the classes adding up to the line.
TEST(LineSheets, QuantitiesByAverageEndAreasAddUpOverTheClasses) {
    line::LineInput in;
    in.TemplateTitle = "擁壁L";
    const auto at = [](std::string name, double chainage, double h) {
        line::Station s;
        s.Name = std::move(name);
        s.Chainage = chainage;
        s.H = h;
        return s;
    };
    in.Stations = {at("No.0", 0, 2.0), at("No.1", 20, 2.6), at("No.2", 40, 3.4), at("No.3", 55, 2.2)};
    in.Classes = line::ClassRule{0.5, line::ParseNamedClasses("A=2.5,B=3.5")};
    line::LineResult r = line::DesignLine(in);
    DrawingOptions o;
    o.JointSpacing = 10;
    const LineQuantityTable q = LineQuantitiesOf(in, r, o);
    ASSERT_EQ(q.Classes.size(), r.Classes.size());
    double gravel = 0;
    for (std::size_t i = 0; i + 1 < r.Stations.size(); ++i) {
        const double l = r.Stations[i + 1].Input.Chainage - r.Stations[i].Input.Chainage;
        gravel += l * (static_cast<double>(r.Stations[i].Built.BaseWidth) + static_cast<double>(r.Stations[i + 1].Built.BaseWidth)) /
                  2 / 1e4;
    }
    EXPECT_NEAR(q.Total.GravelArea, gravel, 1e-9);
    EXPECT_NEAR(q.Total.GravelVolume, 0.2 * gravel, 1e-9);
    EXPECT_NEAR(q.Total.Concrete, r.Concrete, 1e-9);
    EXPECT_NEAR(q.Total.Formwork, r.FormworkArea, 1e-9);
    EXPECT_NEAR(q.Total.Length, 55, 1e-9);
    EXPECT_NEAR(q.Total.Joints, 5.5, 1e-9);
    LineQuantities sum;
    for (const LineQuantities& c : q.Classes) {
        sum.Length += c.Length;
        sum.GravelArea += c.GravelArea;
        sum.Drains += c.Drains;
    }
    EXPECT_NEAR(sum.Length, q.Total.Length, 1e-9);
    EXPECT_NEAR(sum.GravelArea, q.Total.GravelArea, 1e-9);
    EXPECT_NEAR(sum.Drains, q.Total.Drains, 1e-9);

    const std::vector<NamedSheet> sheets = LineSheets(in, r, o);
    ASSERT_EQ(sheets.size(), r.Classes.size() + 1);
    EXPECT_EQ(sheets.back().FileName, "擁壁構造図_数量総括表.dxf");
    EXPECT_EQ(sheets.front().FileName, "擁壁構造図_01_" + r.Classes.front().Name + ".dxf");
    // The class's stations stand in its title: the first and the last of class A, the
    // of class B.
    EXPECT_NE(sheets[0].Bytes.find("No.0〜No.3 (2測点"), std::string::npos);
    EXPECT_NE(sheets[1].Bytes.find("No.1〜No.2 (2測点"), std::string::npos);
}

}  // namespace
}  // namespace stelvar::drawing

namespace stelvar::drawing {
namespace {

// Texts of the title block and the tables stay inside their cells: narrowed to half their
// width at most, then cut whole characters at a time and ended in "…"; a control
// character typed into the 件名 never reaches the file.
TEST(WallSheet, LongTextsStayInTheirCells) {
    std::string fifty, many;
    for (int i = 0; i < 50; ++i) fifty += "擁";
    for (int i = 0; i < 120; ++i) many += "壁";
    struct Case {
        std::string Text;
        std::string Expected;  // empty: cut
        double Factor;
    };
    const std::vector<Case> cases = {{"擁壁A", "擁壁A", 1.0}, {fifty, fifty, 100.0 / 125.0}, {many, "", 0.5}};
    for (const Case& c : cases) {
        const FittedText f = FitText(c.Text, 2.5, 100);
        EXPECT_NEAR(f.WidthFactor, c.Factor, 1e-12);
        if (!c.Expected.empty()) {
            EXPECT_EQ(f.Text, c.Expected);
        } else {
            ASSERT_GE(f.Text.size(), 3u);
            EXPECT_EQ(f.Text.substr(f.Text.size() - 3), "…");
            EXPECT_TRUE(IsValidUtf8(f.Text));
            EXPECT_LE(0.5 * 2.5 * static_cast<double>(EastAsianWidth(f.Text)) * 0.5, 100.0);
            EXPECT_GT(0.5 * 2.5 * static_cast<double>(EastAsianWidth(f.Text) + 2) * 0.5, 100.0);
        }
    }
    const RunOutcome outcome = RunOf({});
    WallSheetInput in = SheetOf(outcome);
    in.Title = "○○線\v擁壁工" + many;
    const std::string bytes = WallSheetBytes(in);
    EXPECT_EQ(bytes.find('\v'), std::string::npos);
    EXPECT_NE(bytes.find("○○線擁壁工"), std::string::npos);
}

// A standard's three case names head their ratio columns: each fitted with room for a CAD
// program's Japanese font, a full-width character 1.4 times the text height (a half-width
// one 0.7), so that "レベル1地震時" stays inside its 20.17 mm column (less 3 mm of margin);
// a name with room to spare is not narrowed.
TEST(WallSheet, AStandardsCaseNamesStayInsideTheirColumns) {
    const RunOutcome outcome = RunOf({});
    WallSheetInput in = SheetOf(outcome);
    const std::vector<std::string> names{"常時", "レベル1地震時", "衝突時"};
    in.Cases.clear();
    for (const std::string& name : names) {
        in.Cases.push_back({DesignCase::Ordinary, &outcome});
        for (SummaryRow r : SummariseCase(outcome, DesignCase::Ordinary)) {
            r.CaseName = name;
            in.Rows.push_back(r);
        }
    }
    const std::string bytes = WallSheetBytes(in);
    // The width factor (group 41) written after the text, 1 when there is none.
    const auto factor = [&](const std::string& text) {
        const std::size_t at = bytes.find("\n" + text + "\n");
        EXPECT_NE(at, std::string::npos) << text;
        if (at == std::string::npos) return 0.0;
        const std::size_t next = at + text.size() + 2;
        if (bytes.compare(next, 4, " 41\n") != 0) return 1.0;
        return std::stod(bytes.substr(next + 4, bytes.find('\n', next + 4) - next - 4));
    };
    const double column = (142.0 - 32.0) / 6.0 * 1.1 - 3.0;
    const double level1 = factor("レベル1地震時");
    EXPECT_LT(level1, 1.0);
    EXPECT_LE(level1 * 0.7 * 2.5 * static_cast<double>(EastAsianWidth("レベル1地震時")), column + 1e-6);
    EXPECT_NEAR(level1, column / (0.7 * 2.5 * 13.0), 1e-6);
    EXPECT_EQ(factor("衝突時"), 1.0);
}

}  // namespace
}  // namespace stelvar::drawing
