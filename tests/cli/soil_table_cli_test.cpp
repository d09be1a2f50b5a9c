// The cabinet order's soil table (--set BackfillSoil=gravel|sandy|clay): the unit weight,
// the ordinary earth-pressure coefficient through the fixed-Ka path and the base friction
// are the table's; the document names the table, and for clay prints the order's
// condition on its friction; the file keeps the choice; anything else is refused naming
// the box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"
#include "documents/design_file.h"
#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/backfill_soil.h"
#include "text/cp932.h"

namespace stelvar::cli_test {
namespace {

struct Soil {
    const char* Key;
    double Gamma, Ka, Mu;
    bool Note;
};

TEST(CliSoilTable, TheTablesValuesAndTheirSourceInTheDocument) {
    testing::TempDir dir;
    const nlohmann::json plain = JsonLines(RunCli("--json", dir).Out).at(0);
    EXPECT_FALSE(plain.contains("BackfillSoil"));
    for (const Soil& s : std::vector<Soil>{{"gravel", 18, 0.35, 0.5, false},
                                           {"sandy", 17, 0.40, 0.4, false},
                                           {"clay", 16, 0.50, 0.3, true}}) {
        SCOPED_TRACE(s.Key);
        const std::string txt = std::string(s.Key) + ".txt";
        const Result r = RunCli(std::string("--set BackfillSoil=") + s.Key + " --json --txt " + Quoted(dir / txt), dir);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const nlohmann::json j = JsonLines(r.Out).at(0);
        EXPECT_EQ(j["BackfillSoil"], s.Key);
        EXPECT_EQ(j["GammaS"], s.Gamma);
        EXPECT_EQ(j["Ka"], s.Ka);
        EXPECT_EQ(j["Mu"], s.Mu);
        // Pa = Ka·(γs·H²/2 + q·H), the surcharge q next to the wall, as the fixed-Ka path takes it.
        const double H = j["PointY"][4], q = j["Q"].get<double>() + j["SwFlat"].get<double>();
        EXPECT_NEAR(j["Pa"].get<double>(), s.Ka * (s.Gamma * H * H / 2 + q * H), 1e-9);
        // The same run as the boxes set by hand with the engineer's own Ka.
        const Result hand = RunCli("--set Edit15=" + std::to_string(s.Gamma) + " --set UserKa=" + std::to_string(s.Ka) +
                                       " --set Edit17=" + std::to_string(s.Mu) + " --json --txt " + Quoted(dir / "hand.txt"),
                                   dir);
        nlohmann::json h = JsonLines(hand.Out).at(0);
        nlohmann::json t = j;
        t.erase("BackfillSoil");
        EXPECT_EQ(t, h);
        const std::string doc = Cp932ToUtf8(Contents(dir / txt));
        EXPECT_NE(doc.find("Ka(土圧係数)            =" + std::string(s.Key == std::string("sandy") ? "0.400" : s.Key == std::string("gravel") ? "0.350" : "0.500") +
                           "(宅地造成及び特定盛土等規制法施行令 別表第二)"),
                  std::string::npos);
        EXPECT_NE(doc.find("政令の土質表による値"), std::string::npos);
        EXPECT_NE(doc.find("(宅地造成及び特定盛土等規制法施行令 別表第三)"), std::string::npos);
        EXPECT_EQ(doc.find("基礎底面から少なくとも15cm") != std::string::npos, s.Note);
        EXPECT_EQ(doc.find("土圧係数 Ka(常時)                     ="), std::string::npos) << "not listed as the engineer's own";
    }
}

TEST(CliSoilTable, NonsenseIsRefusedNamingTheBox) {
    testing::TempDir dir;
    const Result unknown = RunCli("--set BackfillSoil=loam", dir);
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_NE(unknown.Err.find("[裏込め土の種類(政令の土質表)]の「loam」は選べません。gravel(砂利又は砂)、sandy(砂質土)、clay("),
              std::string::npos)
        << unknown.Err;
    // A box changed after the choice: the figure would be printed as the table's.
    for (const auto& [set, box] : std::vector<std::pair<std::string, std::string>>{
             {" --set Edit15=19", "[土の単位重量]は政令の土質表の値 17kN/m3 です(入力値 19)"},
             {" --set UserKa=0.3", "[指定値 土圧係数 Ka(常時)]は政令の土質表の値 0.4 です"},
             {" --set Edit17=0.6", "[擁壁底面と地盤の摩擦係数]は政令の土質表の値 0.4 です"},
             {" --set Edit18=5", "[擁壁底面と地盤との間の付着力]を0として下さい"}}) {
        const Result r = RunCli("--set BackfillSoil=sandy" + set, dir);
        EXPECT_EQ(r.Status, 1) << set;
        EXPECT_NE(r.Err.find(box), std::string::npos) << r.Err;
    }
    // The sizing scan takes the choice as the run does.
    const Result size = RunCli("size --vary Edit37 --from 300 --to 400 --set BackfillSoil=clay --json", dir);
    EXPECT_EQ(size.Status, 0) << size.Err;
    // An empty choice clears it; the boxes keep what they hold.
    EXPECT_EQ(RunCli("--set BackfillSoil=sandy --set BackfillSoil= --set Edit15=19 --json", dir).Status, 0);
}

// The choice is kept in the file's extension block and read back; a file without it is
// byte for byte the file it was.
TEST(CliSoilTable, TheFileKeepsTheChoice) {
    testing::TempDir dir;
    DesignConditionsForm form;
    SaveDesignConditionsFile(dir / "plain.dat", form.Controls());
    ChooseBackfillSoil(form, "clay");
    SaveDesignConditionsFile(dir / "clay.dat", form.Controls());
    const std::string bytes = Contents(dir / "clay.dat");
    EXPECT_NE(bytes.find("BackfillSoil=clay\r\n"), std::string::npos);
    EXPECT_EQ(Contents(dir / "plain.dat").find("Stelvar"), std::string::npos);
    const Result fromFile = RunCli(Quoted(dir / "clay.dat") + " --json", dir);
    const Result set = RunCli("--set BackfillSoil=clay --json", dir);
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    nlohmann::json a = JsonLines(fromFile.Out).at(0), b = JsonLines(set.Out).at(0);
    a.erase("File");
    b.erase("File");
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace stelvar::cli_test
