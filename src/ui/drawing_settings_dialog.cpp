/*
 * A dialog for the CAD drawing settings: a scale picked from a fixed list and three number boxes,
 * all filled from the options passed in. On OK, Apply copies those options, overwrites the four
 * shown fields from the widgets and lets CheckDrawingOptions judge the result. A DrawingError is
 * shown through dialogs_ and the dialog stays open; otherwise the accept callback gets the new
 * options and the dialog closes. Cancel only rejects, so the callback never sees options that
 * failed the check.
 */
#include "ui/drawing_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "ui/qt_text.h"

namespace stelvar::ui {

namespace {

// The only scales offered; if options.Scale is none of them, no index is set and the combo keeps
// its first item, 1:20.
constexpr int kScales[] = {20, 30, 50, 100};

// Three decimals with trailing zeros and a bare point dropped: 2.5 gives "2.500" then "2.5", 100
// gives "100.000" then "100"; the point test keeps "100" from losing its own zeros.
QString Number(double v) {
    QString text = QString::number(v, 'f', 3);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

// A box's text as a number; NaN when it holds none (CheckDrawingOptions names the box).
double Read(const QLineEdit* box) {
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    return ok ? v : std::nan("");
}

}  // namespace

DrawingSettingsDialog::DrawingSettingsDialog(const drawing::DrawingOptions& options, Dialogs& dialogs,
                                             std::function<void(const drawing::DrawingOptions&)> accept,
                                             QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), options_(options), accept_(std::move(accept)) {
    setObjectName(QStringLiteral("DrawingSettings"));
    setWindowTitle(QStringLiteral("CAD図面の設定"));
    auto* form = new QFormLayout(this);
    scale_ = new QComboBox(this);
    scale_->setObjectName(QStringLiteral("DrawingScale"));
    for (int s : kScales) {
        scale_->addItem(QStringLiteral("1:%1").arg(s), s);
        if (s == options.Scale) scale_->setCurrentIndex(scale_->count() - 1);
    }
    const auto box = [&](const char* name, double value) {
        auto* edit = new QLineEdit(Number(value), this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    gravel_ = box("DrawingGravel", options.GravelThickness);
    drains_ = box("DrawingDrainArea", options.DrainArea);
    joints_ = box("DrawingJointSpacing", options.JointSpacing);
    form->addRow(QStringLiteral("縮尺"), scale_);
    form->addRow(QStringLiteral("基礎材厚(mm)"), gravel_);
    form->addRow(QStringLiteral("水抜きパイプ 1本当りの前面の面積(m2)"), drains_);
    form->addRow(QStringLiteral("伸縮目地の間隔(m)"), joints_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("DrawingOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Apply(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void DrawingSettingsDialog::Apply() {
    // Starting from the stored copy keeps every field the dialog does not show.
    drawing::DrawingOptions o = options_;
    // The item data is the plain number, so "1:50" gives 50.
    o.Scale = scale_->currentData().toInt();
    o.GravelThickness = Read(gravel_);
    o.DrainArea = Read(drains_);
    o.JointSpacing = Read(joints_);
    try {
        drawing::CheckDrawingOptions(o);
    } catch (const drawing::DrawingError& e) {
        dialogs_.Message(e.what());
        // Returning before accept() leaves the dialog open with the user's text to correct.
        return;
    }
    accept_(o);
    accept();
}

}  // namespace stelvar::ui
