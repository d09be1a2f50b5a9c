// The file of the conditions: the caption with its mark of unsaved changes, the recent
// files, and the question before an export replaces a file.

#include "forms/file_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "forms/dialogs.h"

namespace stelvar {
namespace {

namespace fs = std::filesystem;

TEST(FileState, CaptionNamesTheFileAndMarksChanges) {
    ConditionsFileState state;
    state.Settle(std::nullopt, "a");
    EXPECT_FALSE(state.Changed("a"));
    EXPECT_TRUE(state.Changed("b"));
    EXPECT_EQ(MainWindowCaption("P", state.File(), false), "P");
    state.Settle(fs::path("/w/擁壁A.dat"), "b");
    EXPECT_FALSE(state.Changed("b"));
    EXPECT_EQ(MainWindowCaption("P", state.File(), true), "P - 擁壁A.dat *");
}

TEST(FileState, RecentFilesLatestFirstOnceAtMostEight) {
    RecentFiles recent({"/w/a.dat", "/w/b.dat", "/w/./a.dat", ""});
    EXPECT_EQ(recent.Files(), (std::vector<fs::path>{"/w/a.dat", "/w/b.dat"}));
    for (int i = 0; i < 10; ++i) recent.Use("/w/f" + std::to_string(i) + ".dat");
    recent.Use("/w/x/../f3.dat");
    ASSERT_EQ(recent.Files().size(), RecentFiles::kMax);
    EXPECT_EQ(recent.Files().front(), fs::path("/w/f3.dat"));
    EXPECT_EQ(recent.Files()[1], fs::path("/w/f9.dat"));
    EXPECT_EQ(std::count(recent.Files().begin(), recent.Files().end(), fs::path("/w/f3.dat")), 1);
    recent.Forget("/w/f9.dat");
    EXPECT_EQ(recent.Files().size(), RecentFiles::kMax - 1);
    EXPECT_EQ(recent.Files()[1], fs::path("/w/f8.dat"));
}

// The export's own question comes first; only after its Yes, and only when a file is
// there, the overwrite question, whose No makes the export write nothing.
TEST(FileState, OverwriteQuestionFollowsTheExportsQuestion) {
    const fs::path dir = fs::temp_directory_path() / ("stelvar_overwrite_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path there = dir / "擁壁.txt";
    std::ofstream(there) << "x";
    struct Case {
        std::vector<fs::path> Files;
        std::deque<bool> Answers;
        bool Result;
        std::vector<std::string> Asked;
    };
    const std::string overwrite = "擁壁.txt は既に存在します。上書きしますか。";
    const Case cases[] = {
        {{there}, {true, true}, true, {"Q", overwrite}},
        {{there}, {true, false}, false, {"Q", overwrite}},
        {{there}, {false}, false, {"Q"}},
        {{dir / "none.txt"}, {true}, true, {"Q"}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs inner(c.Answers, true);
        OverwriteGuard guard(inner, c.Files);
        EXPECT_EQ(guard.Confirm("Q"), c.Result);
        EXPECT_TRUE(guard.Confirm("later"));  // questions after the first pass through
        std::vector<std::string> asked = inner.Texts(ScriptedDialogs::Entry::Kind::Confirm);
        asked.pop_back();
        EXPECT_EQ(asked, c.Asked);
    }
    EXPECT_EQ(OverwriteQuestion({"図1.wmf", "図2.wmf"}), "　図1.wmf\r　図2.wmf\rは既に存在します。上書きしますか。");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace stelvar
