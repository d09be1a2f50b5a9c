// The station table from CSV: both headers, both encodings, the optional columns, and
// the faults named by row and column.

#include <gtest/gtest.h>

#include <algorithm>

#include "line/line_output.h"
#include "line/section.h"
#include "line/stations.h"
#include "line_fixtures.h"
#include "text/cp932.h"

namespace stelvar::line {
namespace {

TEST(StationCsv, ReadsBothHeadersAndBothEncodings) {
    const std::vector<Station> english =
        ParseStationCsv("Station,Chainage,H\r\nNo.0,0,2.5\r\nNo.0+12.5,12.5,3.25\r\n\r\n");
    ASSERT_EQ(english.size(), 2u);
    EXPECT_EQ(english[1].Name, "No.0+12.5");
    EXPECT_EQ(english[1].Chainage, 12.5);
    EXPECT_EQ(english[1].H, 3.25);
    EXPECT_FALSE(english[1].Surcharge);

    const std::string japanese = "測点,追加距離,H,載荷重,水位,備考\n\"No.1\",20,3.0,10,,\"曲線部, 始点\"\nNo.2,40,3.5,,0.5,\n";
    const std::vector<Station> utf8 = ParseStationCsv(japanese);
    const std::vector<Station> bom = ParseStationCsv("\xEF\xBB\xBF" + japanese);
    const std::vector<Station> sjis = ParseStationCsv(Utf8ToCp932(japanese));
    ASSERT_EQ(utf8.size(), 2u);
    EXPECT_EQ(utf8[0].Surcharge, 10.0);
    EXPECT_FALSE(utf8[0].Water);
    EXPECT_EQ(utf8[0].Note, "曲線部, 始点");
    EXPECT_EQ(utf8[1].Water, 0.5);
    EXPECT_FALSE(utf8[1].Surcharge);
    EXPECT_EQ(bom, utf8);
    EXPECT_EQ(sjis, utf8);
    // Columns in any order, ASCII names in any letter case.
    EXPECT_EQ(ParseStationCsv("h,STATION,chainage\n3,A,0\n")[0].H, 3.0);
    // Written out and read again.
    EXPECT_EQ(ParseStationCsv(StationCsv(utf8)), utf8);
}

TEST(StationCsv, NamesTheFault) {
    struct Case {
        std::string csv;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Station,H\nA,3\n", "測点表の見出し行に列 [追加距離] がありません(測点,追加距離,H または Station,Chainage,H)。"},
        {"Station,Chainage,H,Height2\n", "1行目: 列名 'Height2' は測点表の列ではありません(測点,追加距離,H,載荷重,水位,備考)。"},
        {"Station,Chainage,H\nA,0,3\nB,x,3\n", "3行目: [追加距離]の値 'x' が数値ではありません。"},
        {"Station,Chainage,H\nA,0,nan\n", "2行目: [H]の値 'nan' が数値ではありません。"},
        {"Station,Chainage,H\nA,0,3,4\n", "2行目: 列が見出しより多くあります。"},
        {"Station,Chainage,H\n,0,3\n", "2行目: [測点]が空です。"},
        {"Station,Chainage,H\n\"A,0,3\n", "2行目: 引用符(\")が閉じていません。"},
        {"Station,Chainage,H\nA,10,3\nB,10,3\n",
         "測点 B: [追加距離] 10 m が前の測点 A の 10 m 以下です。測点は追加距離の順に並べて下さい。"},
        {"Station,Chainage,H\nA,0,0\n", "測点 A: [H]の値が範囲外です(0 < H ≦ 100 m)。"},
        {"Station,Chainage,H,Water\nA,0,3,-1\n", "測点 A: [水位]の値が範囲外です(0 – 100 m)。"},
        {"Station,Chainage,H\n", "測点がありません。"},
        {"", "測点表が空です。"},
        {"Station,Chainage,H\nA\xFF\xFF,0,3\n", "測点表の文字コードがUTF-8でもShift-JISでもありません。"},
        // One station in two rows would be one station in two classes.
        {"Station,Chainage,H\nA,0,2\nB,10,2\nA,20,3\n", "測点 A が2回あります(2行目と4行目)。測点名は1つずつにして下さい。"},
        // A NUL is named with its row; the text after it is not lost to the message.
        {std::string("Station,Chainage,H,Note\nA,0,2,x\0y\n", 33),
         "2行目: 文字コード0(NUL)があります。測点表はUTF-8かShift-JISのCSVで保存して下さい。"},
    };
    for (const Case& c : cases) {
        try {
            ParseStationCsv(c.csv);
            ADD_FAILURE() << "accepted: " << c.csv;
        } catch (const LineError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.csv;
        }
    }
}

// What spreadsheets write and what a line of one station gives: rows of empty cells below
// (or between) the stations are no stations; a height not above the template's base names
// the station and its row; one station is designed, with a note that its quantities need
// a second.
TEST(StationCsv, EmptyRowsSingleStationsAndLowStations) {
    const std::vector<Station> s = ParseStationCsv("測点,追加距離,H\r\nA,0,2.0\r\n,,\r\nB,10,2.5\r\n,,\r\n , ,\r\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].Name, "B");
    EXPECT_EQ(s[1].Row, 4);

    LineInput in = test::OrdinaryTemplate();
    in.Stations = ParseStationCsv("測点,追加距離,H\nA,0,2.0\nB,10,0.2\n");
    try {
        DesignLine(in);
        ADD_FAILURE();
    } catch (const LineError& e) {
        EXPECT_EQ(std::string(e.what()), "測点 B (3行目): H=200 mm が底板厚 200 mm 以下です。");
    }
    in.Stations.resize(1);
    const LineResult one = DesignLine(in);
    EXPECT_EQ(one.Concrete, 0.0);
    EXPECT_EQ(NoteLines(one), (std::vector<std::string>{
                                  "注: 測点が1点のため数量は計算していません(平均断面法の数量には2点以上の測点が必要です)。"}));
    const std::vector<std::string> text = LineTextLines(one);
    EXPECT_NE(std::find(text.begin(), text.end(), NoteLines(one).front()), text.end());
    // The box is named by its label and unit, never by its control's name.
    EXPECT_EQ(text.front(), "延長方向の設計  寸法: 天端幅(mm)  常時");
    for (const std::string& line : text) EXPECT_EQ(line.find("Edit"), std::string::npos) << line;
}

}  // namespace
}  // namespace stelvar::line
