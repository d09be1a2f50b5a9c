// The design standard kept whole in the design-conditions file (StandardProfile,
// StandardInputs in the extension block): `--standard stored` runs it on a machine
// without the profile file, exactly as the profile's own run; a file without it is the
// file it was; a stored profile that is refused refuses the file, naming its key.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli_harness.h"
#include "documents/design_file.h"
#include "forms/design_conditions.h"
#include "run/standard_run.h"
#include "standards/profile.h"

namespace stelvar::cli_test {
namespace {

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(CliStoredStandard, TheFileRunsItsOwnStandardWithoutTheProfileFile) {
    testing::TempDir dir;
    // A profile of the engineer's own, from a file that is gone when the wall runs.
    standards::Profile city = *standards::ShippedProfile("road-h24");
    city.Id = "city-road";
    city.Name = "○○市 道路擁壁設計基準(令和6年)";
    city.Cases[0].Sliding->Fs = 1.6;
    Write(dir / "city.json", standards::ProfileText(city));
    standards::EngineerInputs inputs;
    standards::SetEngineerInput(inputs, "GroundClass", "2");
    standards::SetEngineerInput(inputs, "SeismicZone", "B");

    DesignConditionsForm form;
    SaveDesignConditionsFile(dir / "plain.dat", form.Controls());
    StoreStandard(form, city, inputs);
    SaveDesignConditionsFile(dir / "wall.dat", form.Controls());
    const std::string bytes = Contents(dir / "wall.dat");
    // The described lines unchanged, the profile on one ASCII line of the block.
    const std::string plain = Contents(dir / "plain.dat");
    EXPECT_EQ(plain.find("Stelvar"), std::string::npos);
    EXPECT_EQ(bytes.rfind(plain, 0), 0u);
    EXPECT_NE(bytes.find("\r\nStandardProfile={\"id\":\"city-road\""), std::string::npos);
    EXPECT_NE(bytes.find("\r\nStandardInputs=GroundClass=2,SeismicZone=B\r\n"), std::string::npos);
    const std::size_t line = bytes.find("StandardProfile=");
    for (const char c : bytes.substr(line, bytes.find("\r\n", line) - line))
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "the profile's line is ASCII";

    const Result byFile = RunCli(Quoted(dir / "wall.dat") + " --standard " + Quoted(dir / "city.json") +
                                     " --set GroundClass=2 --set SeismicZone=B --json",
                                 dir);
    ASSERT_EQ(byFile.Status, 0) << byFile.Err;
    std::filesystem::remove(dir / "city.json");
    const Result stored = RunCli(Quoted(dir / "wall.dat") + " --standard stored --json", dir);
    ASSERT_EQ(stored.Status, 0) << stored.Err;
    EXPECT_EQ(stored.Out, byFile.Out);
    EXPECT_EQ(JsonLines(stored.Out).at(0)["Cases"][0]["FsSlideReq"], 1.6);
    // An input given with --set takes the place of the stored one.
    const Result over = RunCli(Quoted(dir / "wall.dat") + " --standard stored --set GroundClass=3 --json", dir);
    ASSERT_EQ(over.Status, 0) << over.Err;
    EXPECT_EQ(JsonLines(over.Out).at(0)["Cases"][1]["Kh"], 0.85 * 0.18);
    // The file read and saved again is the same file.
    DesignConditionsForm again;
    AllowableStressForm stresses;
    LoadDesignConditionsFile(dir / "wall.dat", again, stresses);
    SaveDesignConditionsFile(dir / "again.dat", again.Controls());
    EXPECT_EQ(Contents(dir / "again.dat"), bytes);
    // A file without a standard has none to run.
    const Result none = RunCli(Quoted(dir / "plain.dat") + " --standard stored", dir);
    EXPECT_EQ(none.Status, 1);
    EXPECT_NE(none.Err.find("設計基準が保存されていません"), std::string::npos) << none.Err;
}

TEST(CliStoredStandard, ARefusedStoredProfileRefusesTheFileNamingItsKey) {
    testing::TempDir dir;
    DesignConditionsForm form;
    StoreStandard(form, *standards::ShippedProfile("development-r5"), {});
    SaveDesignConditionsFile(dir / "wall.dat", form.Controls());
    const std::string bytes = Contents(dir / "wall.dat");
    const auto corrupt = [&](const std::string& from, const std::string& to) {
        std::string b = bytes;
        const std::size_t at = b.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) b.replace(at, from.size(), to);
        Write(dir / "bad.dat", b);
        return RunCli(Quoted(dir / "bad.dat") + " --json", dir);
    };
    const Result fs = corrupt("\"sliding\":{\"fs\":1.5", "\"sliding\":{\"fs\":-1.5");
    EXPECT_EQ(fs.Status, 1);
    EXPECT_NE(fs.Err.find("cases[0].sliding.fs: 値が範囲外です"), std::string::npos) << fs.Err;
    EXPECT_NE(fs.Err.find("保存された設計基準(StandardProfile)"), std::string::npos) << fs.Err;
    const Result key = corrupt("\"edition\":", "\"editon\":");
    EXPECT_EQ(key.Status, 1);
    EXPECT_NE(key.Err.find("editon: この項目はありません"), std::string::npos) << key.Err;
    const Result broken = corrupt("{\"id\"", "{\"id\"{");
    EXPECT_EQ(broken.Status, 1);
    EXPECT_NE(broken.Err.find("JSON として読めません"), std::string::npos) << broken.Err;
    // The stored inputs likewise.
    DesignConditionsForm road;
    standards::EngineerInputs in;
    in.GroundClass = 2;
    StoreStandard(road, *standards::ShippedProfile("road-h24"), in);
    SaveDesignConditionsFile(dir / "road.dat", road.Controls());
    std::string b = Contents(dir / "road.dat");
    b.replace(b.find("GroundClass=2"), 13, "GroundClass=7");
    Write(dir / "road.dat", b);
    const Result input = RunCli(Quoted(dir / "road.dat") + " --standard stored", dir);
    EXPECT_EQ(input.Status, 1);
    EXPECT_NE(input.Err.find("[地盤種別]の値が範囲外です"), std::string::npos) << input.Err;
}

// A fence load the file holds (⑤天端水平荷重) is the engineer's: every case of the
// development standard carries it, as --set would, and as the desktop runs the same file.
TEST(CliStoredStandard, ACrestLoadOfTheFileEntersTheStandardsCases) {
    testing::TempDir dir;
    DesignConditionsForm form;
    form.SetText("CrestLoadP", "1.5");
    form.SetText("CrestLoadH", "1.1");
    SaveDesignConditionsFile(dir / "fence.dat", form.Controls());
    const Result fromFile = RunCli(Quoted(dir / "fence.dat") + " --standard development-r5 --json", dir);
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    const Result bySet = RunCli("--standard development-r5 --set CrestLoadP=1.5 --set CrestLoadH=1.1 --json", dir);
    ASSERT_EQ(bySet.Status, 0) << bySet.Err;
    nlohmann::json a = JsonLines(fromFile.Out).at(0), b = JsonLines(bySet.Out).at(0);
    ASSERT_EQ(a["Cases"].size(), 3u);
    for (const nlohmann::json& c : a["Cases"]) EXPECT_EQ(c["CrestLoad"], (nlohmann::json{{"P", 1.5}, {"h", 1.1}}));
    // The same run but for the name of its input.
    for (nlohmann::json* j : {&a, &b}) {
        j->erase("File");
        for (nlohmann::json& c : (*j)["Cases"]) c.erase("File");
    }
    EXPECT_EQ(a, b);
    // Below the standard's own fence load (1 kN/m) the file's load is refused as --set's is.
    form.SetText("CrestLoadP", "0.5");
    SaveDesignConditionsFile(dir / "light.dat", form.Controls());
    const Result light = RunCli(Quoted(dir / "light.dat") + " --standard development-r5 --json", dir);
    const Result lightSet = RunCli("--standard development-r5 --set CrestLoadP=0.5 --set CrestLoadH=1.1 --json", dir);
    EXPECT_EQ(light.Status, lightSet.Status) << light.Err << lightSet.Err;
}

}  // namespace
}  // namespace stelvar::cli_test
