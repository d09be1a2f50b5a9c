// The page "(5)指定値" of the design-conditions window through its real widgets: a check
// box turns an override on from the derived value and off again, what is typed reaches
// the form, and the form's values (a loaded file, the CLI's --set) show on the page.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "forms/allowable_stress.h"
#include "forms/design_conditions.h"
#include "run/calculation.h"
#include "run/derived_values.h"
#include "ui/design_conditions_window.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"

namespace stelvar::ui {
namespace {

class UserValuesPageTest : public ::testing::Test {
protected:
    UserValuesPageTest() : window(form) {
        window.SetDerivedValues([this] { return DeriveUserValues(form, stresses); });
        window.show();
        window.findChild<QTabWidget*>(QStringLiteral("PageControl3"))->setCurrentIndex(4);
    }

    template <class W>
    W* Get(const QString& name) {
        W* widget = window.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void Click(const QString& name) {
        auto* check = Get<QCheckBox>(name);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }

    DesignConditionsForm form;
    AllowableStressForm stresses;
    DesignConditionsWindow window;
};

TEST_F(UserValuesPageTest, ACheckBoxStartsFromTheDerivedValueAndClearsAgain) {
    // The derived δ of the default wall, 2φ/3 = 23.33°, shown beside the box.
    EXPECT_EQ(Get<QLabel>(QStringLiteral("UserDelta_derived"))->text(), QStringLiteral("23.33"));
    Click(QStringLiteral("UserDelta_on"));
    EXPECT_EQ(form.Controls().Text("UserDelta"), "23.33");
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("UserDelta"))->text(), QStringLiteral("23.33"));

    // Typed into the box: the run takes it as the engineer's own.
    auto* box = Get<QLineEdit>(QStringLiteral("UserDelta"));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("0"));
    EXPECT_EQ(form.Controls().Text("UserDelta"), "0");
    EXPECT_EQ(RunCalculation(form.Controls()).WholeWall.Delta, 0.0);

    // Cleared: no override; checked again: the value typed before comes back.
    Click(QStringLiteral("UserDelta_on"));
    EXPECT_EQ(form.Controls().Text("UserDelta"), "");
    EXPECT_FALSE(RunCalculation(form.Controls()).Object.Settings.User.Any());
    Click(QStringLiteral("UserDelta_on"));
    EXPECT_EQ(form.Controls().Text("UserDelta"), "0");

    // The stem sections' own search or the fixed angle: a check box over "TRUE".
    Click(QStringLiteral("UserOmegaStems_on"));
    EXPECT_EQ(form.Controls().Text("UserOmegaStems"), "TRUE");
}

// Values set from outside (a loaded file, --set) show on the page with their check boxes.
TEST_F(UserValuesPageTest, ValuesOfTheFormShowOnThePage) {
    form.SetText("UserNcE", "12");
    window.SyncFromModel();
    EXPECT_TRUE(Get<QCheckBox>(QStringLiteral("UserNcE_on"))->isChecked());
    EXPECT_EQ(Get<QLineEdit>(QStringLiteral("UserNcE"))->text(), QStringLiteral("12"));
    EXPECT_FALSE(Get<QCheckBox>(QStringLiteral("UserNc_on"))->isChecked());
    // The ordinary conditions have no seismic case to derive from.
    EXPECT_EQ(Get<QLabel>(QStringLiteral("UserNcE_derived"))->text(), QStringLiteral("－"));
}

// The circular slip of wall and ground: a check box on the same page, whole inside it,
// with its required factors among the rows (derived 1.2 ordinary).
TEST_F(UserValuesPageTest, TheCircularSlipIsCheckedOnThePage) {
    auto* check = Get<QCheckBox>(QStringLiteral("CheckSlip"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QStringLiteral("円弧すべりの照査"));
    EXPECT_TRUE(check->parentWidget()->rect().contains(check->geometry()));
    EXPECT_EQ(Get<QLabel>(QStringLiteral("UserFsSlip_derived"))->text(), QStringLiteral("1.2"));
    Click(QStringLiteral("CheckSlip"));
    EXPECT_TRUE(form.Controls().Checked("CheckSlip"));
    EXPECT_TRUE(RunCalculation(form.Controls()).Slip.has_value());
    form.SetChecked("CheckSlip", false);  // a loaded file without it
    window.SyncFromModel();
    EXPECT_FALSE(check->isChecked());

    // The region of the centres beside it, typed into the form, each box whole on the page
    // and clear of the others in its row.
    QRect taken = check->geometry();
    for (const char* name : {"SlipXcFrom", "SlipXcTo", "SlipYcFrom", "SlipYcTo"}) {
        auto* box = Get<QLineEdit>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry())) << name;
        EXPECT_FALSE(taken.intersects(box->geometry())) << name;
        taken = box->geometry();
    }
    auto* from = Get<QLineEdit>(QStringLiteral("SlipXcFrom"));
    QTest::keyClicks(from, QStringLiteral("-2"));
    EXPECT_EQ(form.Controls().Text("SlipXcFrom"), "-2");
}

// 表示 → 4.指定値 opens the design-conditions window on the page, whose tab may lie past
// the end of the strip in the seismic case.
TEST(UserValuesMenu, OpensTheDesignConditionsOnThePage) {
    ScriptedDialogs dialogs(std::deque<bool>{}, true);
    ScriptedFileNames files;
    MainWindow window(dialogs, files);
    window.show();
    auto* item = window.findChild<QAction*>(QStringLiteral("NUserValues"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("4.指定値"));
    item->trigger();
    auto* pages = window.ConditionsWindow().findChild<QTabWidget*>(QStringLiteral("PageControl3"));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(window.ConditionsWindow().isVisible());
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabSheetUser"));
}

}  // namespace
}  // namespace stelvar::ui
