/*
 * A floating panel that re-runs the design checks as the input changes. It shows a to-scale
 * outline of the wall and the ground, a caption naming which checks ran, and a trimmed copy of the
 * summary rows grouped under case headings. When the conditions are refused, a red message block
 * takes the table's place. LiveOutlineWidget draws the outline and the width note, and
 * LiveStatusWindow owns it, the caption, the table and the messages, feeding all of them on each
 * ShowStatus call. ShowBeside sizes the panel against the design window's frame and places it
 * through LiveStatusPlacement and KeepInside.
 */
#include "ui/live_status_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "report/pair_report.h"
#include "report/report_colours.h"
#include "ui/qpainter_canvas.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace stelvar::ui {
namespace {

// The panel's starting width, matched by the final resize in the constructor; only the height is
// changed later, by ShowBeside.
constexpr int kPanelWidth = 322;
constexpr int kFigureHeight = 165;

// The summary's columns the panel has room for: 照査項目, 照査値, 関係, 許容値, 比率, 判定; the
// case (区分) heads its rows, the unit is the figures' tooltip, the governing row is bold.
constexpr std::array<int, 6> kShownColumns = {1, 2, 3, 4, 6, 7};
// These widths add up to 300 pixels; the last column is stretched, so it also takes whatever width
// the panel has beyond that.
constexpr std::array<int, 6> kShownWidths = {84, 58, 20, 58, 46, 34};

// Three decimals with the unit, so 2.5 becomes "2.500 m".
QString Metres(double v) { return QString::number(v, 'f', 3) + QStringLiteral(" m"); }

}  // namespace

// The frame's right() is its last pixel, so one past it is where this frame starts. Example: a
// design frame with right 799, a 322-wide frame and a screen ending at 1919 give (800, top). If
// the frame would pass the screen, it goes to the design frame's left; if that falls off the
// screen too, it is pinned to the screen's right edge (1920 − 322 = 1598). An empty area always
// gives the right side.
QPoint LiveStatusPlacement(const QRect& designFrame, int ownFrameWidth, const QRect& screenArea) {
    const int top = designFrame.top();
    const int right = designFrame.right() + 1;
    if (screenArea.isEmpty() || right + ownFrameWidth <= screenArea.right() + 1) return {right, top};
    const int left = designFrame.left() - ownFrameWidth;
    if (left >= screenArea.left()) return {left, top};
    return {screenArea.right() + 1 - ownFrameWidth, top};
}

LiveOutlineWidget::LiveOutlineWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LiveOutline"));
    setMinimumHeight(kFigureHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The tooltip carries the width note only while the widths disagree; update() schedules the
// repaint that draws the new outline.
void LiveOutlineWidget::SetOutline(std::optional<LiveOutline> outline, std::optional<WidthSum> widths) {
    outline_ = std::move(outline);
    widths_ = widths;
    setToolTip(widths_ && widths_->Mismatch() ? WidthNote() : QString());
    update();
}

QString LiveOutlineWidget::WidthNote() const {
    if (!widths_ || !widths_->Mismatch()) return {};
    return ToQString(WidthSumText(*widths_));
}

// With WA_OpaquePaintEvent set, Qt does not clear the widget first, so the white fill must cover
// the whole rect before anything else is drawn.
void LiveOutlineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const QString note = WidthNote();
    if (!outline_) {
        p.setPen(Qt::darkGray);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("形状を描けません（入力を確認して下さい）"));
        return;
    }
    const LiveOutline& o = *outline_;
    // The drawing's extent in metres: the wall, a strip of ground in front and the
    // backfill as far as the surface is given.
    double xmin = -0.35 * std::max(o.Base, 1.0), xmax = o.Base, ymin = 0, ymax = o.Height;
    for (const Point2& q : o.Body) {
        xmin = std::min(xmin, q.X), xmax = std::max(xmax, q.X);
        ymin = std::min(ymin, q.Y), ymax = std::max(ymax, q.Y);
    }
    for (const Point2& q : o.Backfill) xmax = std::max(xmax, q.X), ymax = std::max(ymax, q.Y);
    const int noteHeight = note.isEmpty() ? 0 : 18;
    // Room is left at the bottom for the base dimension (24 px) and, only when there is a note, an
    // 18 px strip under it.
    const QRectF area = QRectF(rect()).adjusted(10, 8, -10, -(24 + noteHeight));
    // The tiny floor keeps a degenerate outline from dividing by zero.
    const double w = std::max(xmax - xmin, 1e-6), h = std::max(ymax - ymin, 1e-6);
    // Example: 5 m × 4 m of extent in a 280 × 120 px area gives min(56, 30) = 30 px per metre, and
    // the drawing is centred in the spare width.
    const double scale = std::min(area.width() / w, area.height() / h);  // one scale: to scale
    const double ox = area.left() + (area.width() - w * scale) / 2 - xmin * scale;
    // Screen y grows downward, so metres are subtracted from the bottom-based origin.
    const double oy = area.bottom() - (area.height() - h * scale) / 2 + ymin * scale;
    const auto at = [&](double x, double y) { return QPointF(ox + x * scale, oy - y * scale); };

    // The ground behind the wall and in front of it, lightly filled, then the water level.
    const QColor soil(0x8a, 0x6d, 0x3b);
    const QColor soilFill(0xee, 0xe4, 0xd0);
    QPolygonF behind;
    // From the foot of the back face (the body, drawn over it, hides what lies inside).
    const Point2 foot = o.Body.size() > 5 ? o.Body[5] : Point2{o.Base, 0};
    behind << at(foot.X, 0) << at(foot.X, foot.Y);
    for (const Point2& q : o.Backfill) behind << at(q.X, q.Y);
    behind << at(o.Backfill.back().X, 0);
    QPolygonF front;
    // The fill runs from the drawing's left edge up to the front ground's level, along it to
    // FrontGroundEnd and down to the toe at the origin.
    if (o.FrontGround > 0)
        front << at(xmin, 0) << at(xmin, o.FrontGround) << at(o.FrontGroundEnd, o.FrontGround) << at(0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(soilFill);
    p.drawPolygon(behind);
    if (!front.isEmpty()) p.drawPolygon(front);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(soil, 1.5));
    QPolygonF surface;
    for (const Point2& q : o.Backfill) surface << at(q.X, q.Y);
    p.drawPolyline(surface);
    if (o.FrontGround > 0) p.drawLine(at(xmin, o.FrontGround), at(o.FrontGroundEnd, o.FrontGround));
    // The ground line at level 0 spans from the left edge to the end of the backfill.
    p.drawLine(at(xmin, 0), at(o.Backfill.back().X, 0));
    if (o.Water) {
        p.setPen(QPen(QColor(0x1e, 0x5a, 0xc8), 1, Qt::DashLine));
        // The water level is dashed across the drawing's full width.
        p.drawLine(at(xmin, *o.Water), at(xmax, *o.Water));
    }

    // The body is drawn after the ground so that it covers the parts of the backfill fill that lie
    // inside it.
    QPolygonF body;
    for (const Point2& q : o.Body) body << at(q.X, q.Y);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawPolygon(body);
    p.setBrush(Qt::NoBrush);

    // The base's width under it, red where the widths do not make it; the height beside.
    const bool bad = !note.isEmpty();
    const QColor dim = bad ? ToQColor(report_colours::clRed) : QColor(Qt::black);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    // The dimension line sits 5 px below whichever is lower on screen, ground level or the lowest
    // body point.
    const double yDim = std::max(at(0, ymin).y(), at(0, 0).y()) + 5;
    const QPointF a0(at(0, 0).x(), yDim), a1(at(o.Base, 0).x(), yDim);
    p.setPen(QPen(dim, bad ? 1.6 : 1));
    p.drawLine(a0, a1);
    p.drawLine(a0 + QPointF(0, -4), a0 + QPointF(0, 4));
    p.drawLine(a1 + QPointF(0, -4), a1 + QPointF(0, 4));
    const double mid = (a0.x() + a1.x()) / 2;
    p.drawText(QRectF(mid - 60, yDim + 1, 120, 14), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("B = ") + Metres(o.Base));
    p.setPen(Qt::black);
    // The height dimension stands 4 px inside the drawing's left edge, from level 0 to the wall's
    // height.
    const QPointF h0 = at(xmin, 0), h1 = at(xmin, o.Height);
    p.drawLine(h0 + QPointF(4, 0), h1 + QPointF(4, 0));
    p.drawText(QRectF(h1.x() + 8, h1.y(), 100, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("H = ") + Metres(o.Height));
    if (bad) {
        QFont b = f;
        b.setBold(true);
        p.setFont(b);
        p.setPen(dim);
        // The note fills the strip that noteHeight kept free at the bottom.
        p.drawText(QRectF(4, height() - noteHeight - 2, width() - 8, noteHeight), Qt::AlignCenter, note);
    }
}

// A tool window that neither takes focus nor activates when shown, so it can refresh while the
// user keeps typing in the design window.
LiveStatusWindow::LiveStatusWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("LiveStatus"));
    setWindowTitle(QStringLiteral("照査状況"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(11);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    figure_ = new LiveOutlineWidget(this);
    layout->addWidget(figure_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("LiveCaption"));
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    rows_ = new QTableWidget(this);
    rows_->setObjectName(QStringLiteral("LiveRows"));
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setFocusPolicy(Qt::NoFocus);
    rows_->verticalHeader()->hide();
    rows_->horizontalHeader()->setMinimumSectionSize(16);
    rows_->setColumnCount(static_cast<int>(kShownColumns.size()));
    for (std::size_t c = 0; c < kShownWidths.size(); ++c) rows_->setColumnWidth(static_cast<int>(c), kShownWidths[c]);
    rows_->horizontalHeader()->setStretchLastSection(true);
    // The columns fill the panel's width; where the rows scroll, the scroll bar takes a few
    // pixels of the last column's room rather than adding a sideways scroll bar.
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table and the message block share the spare height, with stretch 1 each; only one of
    // them is visible at a time.
    layout->addWidget(rows_, 1);
    messages_ = new QLabel(this);
    messages_->setObjectName(QStringLiteral("LiveMessages"));
    messages_->setWordWrap(true);
    messages_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messages_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messages_->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout->addWidget(messages_, 1);
    messages_->hide();
    auto* foot = new QLabel(QStringLiteral("入力の都度計算しています。計算書は[計算開始]で作成します。"), this);
    foot->setWordWrap(true);
    foot->setStyleSheet(QStringLiteral("color: #505050;"));
    layout->addWidget(foot);
    // The starting height; ShowBeside sets the real one.
    resize(kPanelWidth, 465);
}

void LiveStatusWindow::ShowStatus(const LiveStatus& status, std::optional<LiveOutline> outline,
                                  std::optional<WidthSum> widths) {
    // Counts every call, including refused ones.
    ++updates_;
    figure_->SetOutline(std::move(outline), widths);
    // A standard's name takes precedence; without one the caption tells the seismic case from the
    // ordinary one.
    caption_->setText(!status.StandardName.empty()
                          ? ToQString(status.StandardName) + QStringLiteral("（計算開始と同じ照査）")
                      : status.Seismic ? QStringLiteral("常時・地震時（一括計算と同じ照査）")
                                       : QStringLiteral("常時（計算開始と同じ照査）"));
    caption_->setToolTip(caption_->text());
    // A refusal leaves the outline just set in place but empties the rows; carriage returns in the
    // messages become line breaks.
    if (status.Refused) {
        QStringList lines;
        for (const std::string& m : status.Messages) lines << ToQString(m).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        messages_->setText(QStringLiteral("この条件では計算できません。\n\n") + lines.join(QStringLiteral("\n\n")));
        rows_->hide();
        rows_->setRowCount(0);
        messages_->show();
        return;
    }
    messages_->hide();
    rows_->show();
    // Grid row 0 holds the titles, so grid row r belongs to status.Rows[r − 1], and column 0 holds
    // the case.
    const StringGridContent grid = SummaryGrid(status.Rows);
    QStringList titles;
    // The relation's column is too narrow for its title; its signs speak for themselves.
    for (int c : kShownColumns) titles << (c == 3 ? QString() : ToQString(grid.Cell(c, 0)));
    // Spans from the previous heading rows would otherwise stay on the row indices now being
    // refilled.
    rows_->clearSpans();
    rows_->setRowCount(0);
    rows_->setHorizontalHeaderLabels(titles);
    QFont bold = rows_->font();
    bold.setBold(true);
    const int columns = static_cast<int>(kShownColumns.size());
    for (int row = 1; row < grid.RowCount; ++row) {
        const SummaryRow& r = status.Rows[static_cast<std::size_t>(row - 1)];
        // A heading row where the case begins: "常時", "地震時", a standard's "レベル1地震時".
        if (row == 1 || grid.Cell(0, row - 1) != grid.Cell(0, row)) {
            const int at = rows_->rowCount();
            rows_->insertRow(at);
            rows_->setRowHeight(at, 18);
            auto* head = new QTableWidgetItem(ToQString(grid.Cell(0, row)));
            head->setFont(bold);
            head->setBackground(QColor(0xe8, 0xe8, 0xe8));
            rows_->setItem(at, 0, head);
            rows_->setSpan(at, 0, 1, columns);
        }
        const int at = rows_->rowCount();
        rows_->insertRow(at);
        rows_->setRowHeight(at, 18);
        for (std::size_t i = 0; i < kShownColumns.size(); ++i) {
            const int c = kShownColumns[i];
            auto* item = new QTableWidgetItem(ToQString(grid.Cell(c, row)));
            // Figures are right-aligned, the relation sign is centred and the text columns are
            // left-aligned.
            const bool figure = c == static_cast<int>(kSummaryValueColumn) || c == static_cast<int>(kSummaryLimitColumn) ||
                                c == static_cast<int>(kSummaryRatioColumn);
            item->setTextAlignment(Qt::AlignVCenter | (figure ? Qt::AlignRight : c == 3 ? Qt::AlignHCenter : Qt::AlignLeft));
            // A check the standard only shows ("参考") keeps the text's own colour.
            if (c == kSummaryVerdictColumn && r.Judged)
                item->setForeground(ToQColor(r.Ok ? report_colours::clBlue : report_colours::clRed));
            if (figure && !r.Unit.empty()) item->setToolTip(ToQString(std::string(r.Unit)));
            if (r.Governing) item->setFont(bold);
            rows_->setItem(at, static_cast<int>(i), item);
        }
    }
}

// The screen is the one under the design frame's centre, else the panel's own; with neither, the
// area stays empty and no clamping to a screen happens.
void LiveStatusWindow::ShowBeside(const QRect& designFrame) {
    QRect area;
    const QScreen* s = QGuiApplication::screenAt(designFrame.center());
    if (s == nullptr) s = screen();
    if (s != nullptr) area = s->availableGeometry();
    // As tall as the design-conditions window, or down to the screen's foot where there is
    // room, so that both cases' rows show without scrolling, and a standard's three cases
    // where the screen is tall enough (1920 × 1080).
    const int frame = FrameSize(*this).height() - height();
    int tall = designFrame.height() - frame;
    // Example: a screen area ending at 1039, a design frame top of 100 and a 30 px frame give
    // min(910, 960) = 910, which is more than a 700-high design frame's 670.
    if (!area.isEmpty()) tall = std::max(tall, std::min(area.bottom() + 1 - designFrame.top() - frame, 960));
    // The panel is never set below 300 pixels high.
    resize(width(), std::max(tall, 300));
    const auto place = [&] {
        return KeepInside(LiveStatusPlacement(designFrame, FrameSize(*this).width(), area), FrameSize(*this), area);
    };
    move(place());
    show();
    // The placement is worked out again once the window is shown and applied only if it differs,
    // since a native window's frame size may not be known until then.
    if (pos() != place()) move(place());
}

}  // namespace stelvar::ui
