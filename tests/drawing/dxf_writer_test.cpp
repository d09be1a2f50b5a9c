/*
 * Tests the DXF writer by serialising documents with Bytes() and reading the result back as
 * group-code/value pairs. Sample() builds one document that uses each kind of entity the tests
 * need. The tests then scan the pairs for the section order, unique handles, owners that resolve,
 * the handle seed, the dimensions' anonymous blocks and how texts and numbers are written.
 * Measurements() is compared directly against the sizes the dimensions were given.
 */
#include "drawing/dxf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace stelvar::drawing {
namespace {

// The file as its pairs of group code and value.
struct Pair {
    int Code;
    std::string Value;
};
// Reads two lines at a time, the code line and then the value line; stoi accepts the writer's
// leading spaces, so "  0\nSECTION\n" gives {0, "SECTION"}. A trailing half pair is dropped.
std::vector<Pair> Pairs(const std::string& bytes) {
    std::vector<Pair> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t e1 = bytes.find('\n', at);
        const std::size_t e2 = bytes.find('\n', e1 + 1);
        // When e1 is npos, e1 + 1 wraps to zero, but this check discards whatever that second
        // search found.
        if (e1 == std::string::npos || e2 == std::string::npos) break;
        out.push_back({std::stoi(bytes.substr(at, e1 - at)), bytes.substr(e1 + 1, e2 - e1 - 1)});
        at = e2 + 1;
    }
    return out;
}

DxfDocument Sample() {
    DxfDocument doc("msgothic.ttc", "ＭＳ ゴシック");
    doc.AddLineType({"DASHED", "破線", {3.0, -1.5}});
    doc.AddLayer({"D-STR", 7, "CONTINUOUS", 50});
    doc.AddLayer({"D-DIM", 2, "DASHED", 13});
    doc.SetDimensionStyle(2.5, 2.0, 50);
    doc.Line("D-STR", {0, 0}, {100, 0});
    doc.Polyline("D-STR", {{0, 0}, {2400, 0}, {2400, 200}, {0, 200}}, true);
    doc.Text("D-STR", {10, 10}, 125, "擁壁構造図 1:50", Align::Centre, VAlign::Middle);
    // Angle 0 measures along x, 2400 - 0 = 2400.
    doc.LinearDimension("D-DIM", {0, 0}, {2400, 0}, {0, -500}, 0);
    // Angle 90 measures along y between the same start and (600, 3200), so it gives 3200 and
    // ignores the 600 in x.
    doc.LinearDimension("D-DIM", {0, 0}, {600, 3200}, {-700, 0}, 90);
    doc.Hatch("D-STR", {{0, 0}, {2400, 0}, {2400, 200}, {0, 200}}, "ANSI31", {{45, {0, 0}, {-88, 88}, {}}}, 1);
    return doc;
}

// The file's frame as a reader checks it: sections in order, every handle once, every
// owner an object of the file, the handle seed above every handle, AC1024.
TEST(DxfWriter, EveryObjectHasItsOwnHandleAndAnOwnerInTheFile) {
    const std::string bytes = Sample().Bytes();
    const std::vector<Pair> pairs = Pairs(bytes);
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(pairs.back().Value, "EOF");
    std::vector<std::string> sections;
    std::set<unsigned long> handles;
    std::vector<std::string> owners;
    std::string seed, version;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        // A section's name is the code-2 value directly after "0 SECTION".
        if (p.Code == 2 && i > 0 && pairs[i - 1].Code == 0 && pairs[i - 1].Value == "SECTION") sections.push_back(p.Value);
        // The header's $HANDSEED value is also written under code 5, so it is skipped here;
        // otherwise the seed would count as a handle of its own.
        const bool seedValue = i > 0 && pairs[i - 1].Code == 9 && pairs[i - 1].Value == "$HANDSEED";
        if ((p.Code == 5 || p.Code == 105) && !seedValue) {
            // Handles are hexadecimal, so both handles and owners are compared as parsed numbers
            // rather than as text.
            const unsigned long h = std::stoul(p.Value, nullptr, 16);
            EXPECT_TRUE(handles.insert(h).second) << "handle " << p.Value << " twice";
        }
        // Codes 330, 340 and 350 reference other objects; an owner of "0" means none and is
        // skipped below.
        if (p.Code == 330 || p.Code == 340 || p.Code == 350) owners.push_back(p.Value);
        if (p.Code == 9 && p.Value == "$HANDSEED") seed = pairs[i + 1].Value;
        if (p.Code == 9 && p.Value == "$ACADVER") version = pairs[i + 1].Value;
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_EQ(version, "AC1024");
    for (const std::string& o : owners) {
        if (o == "0") continue;
        EXPECT_TRUE(handles.count(std::stoul(o, nullptr, 16))) << "owner " << o << " is no object";
    }
    ASSERT_FALSE(seed.empty());
    // The set is ordered, so rbegin() is the largest handle written.
    EXPECT_GT(std::stoul(seed, nullptr, 16), *handles.rbegin());
}

// A dimension carries its measurement (42) and names its own anonymous block, which the
// blocks section holds with its lines, arrows and the value as text.
TEST(DxfWriter, DimensionsMeasureAlongTheirAngleAndOwnABlock) {
    DxfDocument doc = Sample();
    EXPECT_EQ(doc.Measurements(), (std::vector<double>{2400, 3200}));
    const std::vector<Pair> pairs = Pairs(doc.Bytes());
    std::vector<std::string> names, measured;
    std::set<std::string> blocks;
    std::map<std::string, std::vector<std::string>> blockTexts;
    std::string current;
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i].Code == 0 && pairs[i].Value == "DIMENSION") {
            for (std::size_t j = i + 1; j < pairs.size() && pairs[j].Code != 0; ++j) {
                if (pairs[j].Code == 2) names.push_back(pairs[j].Value);
                if (pairs[j].Code == 42) measured.push_back(pairs[j].Value);
            }
        }
        // The block name stays current until ENDBLK, so every code-1 text between them is credited
        // to that block.
        if (pairs[i].Code == 0 && pairs[i].Value == "BLOCK") {
            for (std::size_t j = i + 1; j < pairs.size() && pairs[j].Code != 0; ++j)
                if (pairs[j].Code == 2) current = pairs[j].Value;
            blocks.insert(current);
        }
        if (pairs[i].Code == 0 && pairs[i].Value == "ENDBLK") current.clear();
        if (!current.empty() && pairs[i].Code == 1 && i > 0) blockTexts[current].push_back(pairs[i].Value);
    }
    // Anonymous dimension blocks are numbered in the order the dimensions were added.
    EXPECT_EQ(names, (std::vector<std::string>{"*D1", "*D2"}));
    EXPECT_EQ(measured, (std::vector<std::string>{"2400", "3200"}));
    for (const std::string& n : names) EXPECT_TRUE(blocks.count(n)) << n;
    EXPECT_NE(std::find(blockTexts["*D1"].begin(), blockTexts["*D1"].end(), "2400"), blockTexts["*D1"].end());
    EXPECT_NE(std::find(blockTexts["*D2"].begin(), blockTexts["*D2"].end(), "3200"), blockTexts["*D2"].end());

    // A width in tenths of a millimetre (a section of the wall line) shows its tenth.
    DxfDocument tenth("msgothic.ttc", "ＭＳ ゴシック");
    // LinearDimension returns its measurement, here kept to the tenth rather than rounded to a
    // whole millimetre.
    EXPECT_EQ(tenth.LinearDimension("0", {0, 0}, {2026.7, 0}, {0, -100}, 0), 2026.7);
    // The value is searched as a whole pair, with code 1 padded to three characters, so a longer
    // number containing "2026.7" cannot match.
    EXPECT_NE(tenth.Bytes().find("\n  1\n2026.7\n"), std::string::npos);
}

// Texts reach the file as UTF-8, on one line; a number that is not finite is refused
// rather than written as "nan".
TEST(DxfWriter, TextsStayUtf8OnOneLineAndNonFiniteNumbersAreRefused) {
    DxfDocument doc("msgothic.ttc", "ＭＳ ゴシック");
    doc.AddLayer({"D-TXT", 7, "CONTINUOUS", 18});
    doc.Text("D-TXT", {0, 0}, 2.5, "件名\r\n擁壁");
    const std::string bytes = doc.Bytes();
    // Each of the two characters \r and \n becomes one space, which keeps the text on a single
    // line.
    EXPECT_NE(bytes.find("\n件名  擁壁\n"), std::string::npos);
    EXPECT_NE(bytes.find("ＭＳ ゴシック"), std::string::npos);
    // A NaN coordinate throws when the entity is added, so Bytes() never has to write "nan".
    EXPECT_THROW(doc.Line("D-TXT", {0, 0}, {std::nan(""), 1}), std::runtime_error);
    // Negative zero prints as "0", and whole numbers print without a decimal point.
    EXPECT_EQ(DxfNumber(-0.0), "0");
    EXPECT_EQ(DxfNumber(2400), "2400");
    EXPECT_EQ(DxfNumber(0.125), "0.125");
}

}  // namespace
}  // namespace stelvar::drawing
