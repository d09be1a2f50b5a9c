#pragma once
// "照査状況": the verdicts of the conditions as they stand and the wall drawn to scale,
// beside the design-conditions window. It is told what to show (the main window
// recalculates a moment after the last edit); it never opens a dialog and never touches
// the results window or the document.

#include <QRect>
#include <QWidget>

#include <optional>

#include "live/live_status.h"

class QLabel;
class QTableWidget;

namespace stelvar::ui {

// Where the panel goes beside the design-conditions window (both frame rectangles), top
// at the design window's top: right of it where the screen has room (the ground-constant
// diagram takes the left side), else left of it, else at the screen's right edge.
QPoint LiveStatusPlacement(const QRect& designFrame, int ownFrameWidth, const QRect& screenArea);

// The section to scale: the concrete, the backfill surface, the ground in front and the
// water level; the base's width sum in red where it does not make 底版幅.
class LiveOutlineWidget final : public QWidget {
    Q_OBJECT

public:
    explicit LiveOutlineWidget(QWidget* parent = nullptr);
    void SetOutline(std::optional<LiveOutline> outline, std::optional<WidthSum> widths);
    const std::optional<LiveOutline>& Outline() const { return outline_; }
    // The red note on the figure ("底版幅 … ≠ 各幅の合計 …"), empty when the sum agrees.
    QString WidthNote() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<LiveOutline> outline_;
    std::optional<WidthSum> widths_;
};

class LiveStatusWindow final : public QWidget {
    Q_OBJECT

public:
    explicit LiveStatusWindow(QWidget* parent = nullptr);

    void ShowStatus(const LiveStatus& status, std::optional<LiveOutline> outline, std::optional<WidthSum> widths);
    // Places itself beside the design-conditions window and shows, without taking focus.
    void ShowBeside(const QRect& designFrame);

    QTableWidget& Rows() const { return *rows_; }
    QLabel& Messages() const { return *messages_; }
    LiveOutlineWidget& Figure() const { return *figure_; }
    // How many times the panel took a status (for tests that wait for the debounce).
    int Updates() const { return updates_; }

private:
    LiveOutlineWidget* figure_ = nullptr;
    QTableWidget* rows_ = nullptr;
    QLabel* messages_ = nullptr;
    QLabel* caption_ = nullptr;
    int updates_ = 0;
};

}  // namespace stelvar::ui
