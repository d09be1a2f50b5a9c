// The circular slip in the desktop program: after a run that checked it, the results
// window has its page (figure, check, slices) and the preview menu its two pages; after a
// run without it the page is hidden and the preview says why there is nothing to show.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QTabWidget>

#include "main_window_fixture.h"
#include "report/write_slip.h"
#include "ui/report_printer.h"
#include "ui/results_window.h"

namespace stelvar::ui {
namespace {

class SlipResultsTest : public MainWindowFixture {
protected:
    bool SlipTabShown() {
        auto* pages = window_->ResultsView().findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QWidget* slip = window_->ResultsView().findChild<QWidget*>(QStringLiteral("TabSheetSlip"));
        return pages != nullptr && slip != nullptr && pages->isTabVisible(pages->indexOf(slip));
    }
    int PreviewedPages(const char* item) {
        int pages = -1;
        window_->Report().SetPreviewRunner([&](QPrintPreviewDialog&) { pages = 1; });
        Item(item)->trigger();
        return pages;
    }
};

TEST_F(SlipResultsTest, ThePageAndThePreviewFollowTheCheck) {
    ASSERT_EQ(window_->RunAtOnce(), RunStatus::Completed);
    EXPECT_FALSE(SlipTabShown());
    EXPECT_EQ(PreviewedPages("NSlip1"), -1);
    ASSERT_FALSE(Texts(Kind::Message).empty());
    EXPECT_EQ(Texts(Kind::Message).back(), kNoSlipPagesMessage);

    window_->Conditions().SetChecked("CheckSlip", true);
    ASSERT_EQ(window_->RunAtOnce(), RunStatus::Completed);
    EXPECT_TRUE(SlipTabShown());
    auto* check = window_->ResultsView().ListBox("ListBoxSlip");
    auto* slices = window_->ResultsView().ListBox("ListBoxSlipSlices");
    ASSERT_NE(check, nullptr);
    ASSERT_NE(slices, nullptr);
    EXPECT_GT(check->count(), 5);
    EXPECT_GT(slices->count(), 5);
    EXPECT_EQ(PreviewedPages("NSlip1"), 1);
    EXPECT_EQ(PreviewedPages("NSlip2"), 1);

    // Checked off again: the next run hides the page.
    window_->Conditions().SetChecked("CheckSlip", false);
    ASSERT_EQ(window_->RunAtOnce(), RunStatus::Completed);
    EXPECT_FALSE(SlipTabShown());
}

}  // namespace
}  // namespace stelvar::ui
