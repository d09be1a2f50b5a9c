// The main window's part in the verdicts as one types: the 照査状況 panel beside the
// design-conditions window, recalculated a moment after the last edit; the notes of the
// boxes in the status bar; the offer to set the gravity wall's base to its widths' sum.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "live/live_status.h"
#include "ui/allowable_stress_window.h"
#include "ui/design_conditions_window.h"
#include "ui/live_status_window.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/settings.h"
#include "ui/window_placement.h"

namespace stelvar::ui {
namespace {

// Long enough that typing "2400" is one calculation, short enough to feel immediate.
constexpr int kLiveDebounceMs = 150;

}  // namespace

void MainWindow::BuildLiveStatus() {
    liveWindow_ = new LiveStatusWindow(this);
    liveWindow_->hide();
    BelongTo(*liveWindow_, *this);
    liveTimer_ = new QTimer(this);
    liveTimer_->setSingleShot(true);
    liveTimer_->setInterval(kLiveDebounceMs);
    connect(liveTimer_, &QTimer::timeout, this, [this] { UpdateLiveStatus(); });
    const auto later = [this] {
        if (liveWindow_->isVisible()) liveTimer_->start();
    };
    connect(conditionsWindow_, &DesignConditionsWindow::Synced, this, later);
    connect(allowableStressWindow_, &AllowableStressWindow::Synced, this, later);
    connect(conditionsWindow_, &DesignConditionsWindow::StatusNote, this,
            [this](const QString& text, bool fault) { ShowStatusNote(text, fault); });

    liveAction_ = new QAction(QStringLiteral("5.照査状況"), this);
    liveAction_->setObjectName(QStringLiteral("NLiveStatus"));
    liveAction_->setCheckable(true);
    // Shown unless the engineer switched it off (remembered between sessions).
    liveAction_->setChecked(OpenSettings()->value(QString::fromLatin1(kLiveStatusKey), true).toBool());
    connect(liveAction_, &QAction::toggled, this, [this](bool on) {
        OpenSettings()->setValue(QString::fromLatin1(kLiveStatusKey), on);
        if (on)
            PlaceLiveStatus();
        else
            liveWindow_->hide();
    });
    // The panel goes with the design-conditions window: moved, shown and hidden with it
    // (the main window's filter of the application's events sees that window's too).
}

void MainWindow::FollowConditionsWindow(const QObject* watched, const QEvent* event) {
    if (watched != conditionsWindow_ || liveWindow_ == nullptr) return;
    switch (event->type()) {
        case QEvent::Move:
            if (liveWindow_->isVisible()) {
                PlaceLiveStatus();
                // The window manager may report the design window's frame only after the
                // move: once more when it has, so the panel never stays over the window.
                QTimer::singleShot(250, this, [this] {
                    if (liveWindow_->isVisible()) PlaceLiveStatus();
                });
            }
            break;
        case QEvent::Hide:
            liveWindow_->hide();
            break;
        case QEvent::WindowActivate:
            // The design conditions brought forward (a click on them, 設計条件): the panel
            // beside them comes forward with them, out from under the results window.
            RaiseLivePanel();
            break;
        default: break;
    }
}

void MainWindow::PlaceLiveStatus() {
    if (!liveAction_->isChecked() || !conditionsWindow_->isVisible()) return;
    const bool first = !liveWindow_->isVisible();
    liveWindow_->ShowBeside(conditionsWindow_->frameGeometry());
    if (first) {
        UpdateLiveStatus();
        // Both windows framed by now: placed again beside the frame as it really is.
        QTimer::singleShot(250, this, [this] {
            if (liveWindow_->isVisible()) liveWindow_->ShowBeside(conditionsWindow_->frameGeometry());
        });
    }
}

void MainWindow::RaiseLivePanel() {
    // Never over a dialog: the dialog keeps the front until it is answered.
    if (liveWindow_ == nullptr || !liveWindow_->isVisible() || QApplication::activeModalWidget() != nullptr) return;
    liveWindow_->raise();
}

void MainWindow::UpdateLiveStatus() {
    liveTimer_->stop();
    const LiveStatus status = ComputeLiveStatus(conditions_, allowableStress_, conditionsWindow_->Standard());
    liveWindow_->ShowStatus(status, OutlineOf(conditions_.Controls()), GravityWidthSum(conditions_.Controls()));
}

void MainWindow::ShowStatusNote(const QString& text, bool fault) {
    QLabel* panel = statusPanels_[0];
    // A fault's end clears the fault, not a note written since (a save, an output folder).
    if (text.isEmpty() && !fault && panel->styleSheet().isEmpty()) return;
    panel->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    panel->setStyleSheet(fault ? QStringLiteral("color: #c00000;") : QString());
}

QString MainWindow::StatusNote() const { return statusPanels_[0]->text(); }

void MainWindow::OfferWidthSum() {
    const std::optional<WidthSum> widths = GravityWidthSum(conditions_.Controls());
    if (!widths || !widths->Mismatch()) return;
    if (!dialogs_->Confirm(WidthSumQuestion(*widths))) return;
    // A step of its own in the undo history, apart from the typing before it.
    undo_.Seal();
    const ControlStore before = conditions_.Controls();
    conditions_.SetText("Edit31", WidthSumBoxText(*widths));
    conditionsWindow_->SyncNotingChanges(before, QStringLiteral("底版幅を各幅の合計に変更"));
    undo_.Seal();
}

}  // namespace stelvar::ui
