#include "ui/line_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <exception>
#include <charconv>
#include <cmath>
#include <thread>

#include "documents/design_file.h"
#include "forms/file_state.h"
#include "ui/qt_dialogs.h"
#include "ui/window_placement.h"
#include "line/line_file.h"
#include "line/line_output.h"
#include "ui/qt_text.h"

namespace stelvar::ui {

namespace {

enum StationColumn { kName, kChainage, kHeight, kSurcharge, kWater, kNote, kClass, kVerdict, kGoverning, kRatio,
                     kArea, kFormwork, kStationColumns };

const char* const kStationTitles[] = {"測点", "追加距離(m)", "H(m)", "載荷重(kN/m2)", "水位(m)", "備考",
                                      "区分", "判定", "支配照査", "比率", "断面積(m2)", "型枠(m)"};
const char* const kClassTitles[] = {"区分", "Hmax(m)", "測点数", "最高の測点", "寸法(mm)", "判定", "支配照査",
                                    "比率", "コンクリート(m3)", "型枠(m2)"};

QString Fixed(double x, int decimals) { return QString::number(x, 'f', decimals); }

// Light colours that tell neighbouring classes apart.
QColor ClassColour(std::size_t k) {
    static const QColor colours[] = {QColor(222, 235, 247), QColor(229, 245, 224), QColor(254, 237, 222),
                                     QColor(239, 237, 245), QColor(255, 255, 212), QColor(240, 240, 240)};
    return colours[k % (sizeof colours / sizeof colours[0])];
}

}  // namespace

// The longitudinal figure: chainage across, the wall height H (left axis) as the wall's
// face line, the classes as bands behind it, and the governing ratio of each station under
// its class section (right axis) with the limit 1.0.
class LineFigure final : public QWidget {
public:
    explicit LineFigure(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("LineFigure"));
        setMinimumHeight(150);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void SetData(const line::LineResult* result, std::vector<line::Station> stations) {
        result_ = result;
        stations_ = std::move(stations);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF plot(60, 24, width() - 120, height() - 64);
        p.setPen(Qt::black);
        if (stations_.empty()) {
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("測点がありません"));
            return;
        }
        const double x0 = stations_.front().Chainage;
        double x1 = stations_.back().Chainage;
        if (!(x1 > x0)) x1 = x0 + 1.0;
        double hMax = 0.0;
        for (const auto& s : stations_) hMax = std::max(hMax, s.H);
        hMax = std::max(1.0, std::ceil(hMax * 1.15 * 2.0) / 2.0);
        double rMax = 1.2;
        if (result_)
            for (const auto& s : result_->Stations)
                if (const auto r = line::GoverningRatio(s.Run.Result)) rMax = std::max(rMax, std::min(*r, 5.0));
        // Room above the highest point for the class names.
        rMax = std::ceil(rMax * 1.15 * 5.0) / 5.0;
        const auto X = [&](double c) { return plot.left() + (c - x0) / (x1 - x0) * plot.width(); };
        const auto YH = [&](double h) { return plot.bottom() - h / hMax * plot.height(); };
        const auto YR = [&](double r) { return plot.bottom() - r / rMax * plot.height(); };

        // Class bands: each station's class from the middle of the interval before it to
        // the middle of the interval after it.
        if (result_ && result_->Stations.size() == stations_.size()) {
            const auto& st = result_->Stations;
            for (std::size_t i = 0; i < st.size(); ++i) {
                const double left = i == 0 ? x0 : (st[i - 1].Input.Chainage + st[i].Input.Chainage) / 2;
                const double right = i + 1 == st.size() ? x1 : (st[i].Input.Chainage + st[i + 1].Input.Chainage) / 2;
                p.fillRect(QRectF(QPointF(X(left), plot.top()), QPointF(X(right), plot.bottom())),
                           ClassColour(st[i].Class));
            }
            // The class's name over each run of stations of one class.
            p.setPen(QColor(60, 60, 60));
            for (std::size_t i = 0; i < st.size();) {
                std::size_t j = i;
                while (j + 1 < st.size() && st[j + 1].Class == st[i].Class) ++j;
                const double mid = (st[i].Input.Chainage + st[j].Input.Chainage) / 2;
                const double left = std::clamp(X(mid) - 60, plot.left(), plot.right() - 120);
                p.drawText(QRectF(left, plot.top() + 2, 120, 16), Qt::AlignCenter,
                           ToQString(result_->Classes[st[i].Class].Name));
                i = j + 1;
            }
        }
        p.setPen(Qt::black);
        p.drawRect(plot);
        // Axes: H to the left, the ratio to the right, chainage below.
        for (double h = 0.0; h <= hMax + 1e-9; h += hMax > 6 ? 2.0 : 1.0) {
            p.drawLine(QPointF(plot.left() - 4, YH(h)), QPointF(plot.left(), YH(h)));
            p.drawText(QRectF(plot.left() - 44, YH(h) - 8, 38, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(h, 'f', 1));
        }
        p.drawText(QRectF(4, plot.top() - 22, 80, 16), Qt::AlignLeft, QStringLiteral("H(m)"));
        for (int k = 0; k <= 4; ++k) {
            const double c = x0 + (x1 - x0) * k / 4.0;
            p.drawText(QRectF(X(c) - 40, plot.bottom() + 4, 80, 16), Qt::AlignCenter, QString::number(c, 'f', 1));
        }
        p.drawText(QRectF(plot.center().x() - 60, plot.bottom() + 20, 120, 16), Qt::AlignCenter,
                   QStringLiteral("追加距離(m)"));

        // The wall: its height along the line.
        QPainterPath wall;
        wall.moveTo(X(stations_.front().Chainage), YH(0));
        for (const auto& s : stations_) wall.lineTo(X(s.Chainage), YH(s.H));
        wall.lineTo(X(stations_.back().Chainage), YH(0));
        wall.closeSubpath();
        p.fillPath(wall, QColor(150, 150, 150, 110));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        for (std::size_t i = 0; i + 1 < stations_.size(); ++i)
            p.drawLine(QPointF(X(stations_[i].Chainage), YH(stations_[i].H)),
                       QPointF(X(stations_[i + 1].Chainage), YH(stations_[i + 1].H)));

        if (!result_) return;
        // The governing ratio and its limit.
        p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), YR(1.0)), QPointF(plot.right(), YR(1.0)));
        p.setPen(QColor(200, 0, 0));
        for (double r = 0.0; r <= rMax + 1e-9; r += rMax > 2.4 ? 1.0 : 0.2) {
            p.drawLine(QPointF(plot.right(), YR(r)), QPointF(plot.right() + 4, YR(r)));
            p.drawText(QRectF(plot.right() + 6, YR(r) - 8, 40, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(r, 'f', 1));
        }
        p.drawText(QRectF(width() - 60, plot.top() - 22, 56, 16), Qt::AlignRight, QStringLiteral("比率"));
        QPointF last;
        bool haveLast = false;
        for (const auto& s : result_->Stations) {
            const auto r = line::GoverningRatio(s.Run.Result);
            if (!r) {
                haveLast = false;
                continue;
            }
            const QPointF pt(X(s.Input.Chainage), YR(std::min(*r, rMax)));
            if (haveLast) {
                p.setPen(QPen(QColor(200, 0, 0), 1.2));
                p.drawLine(last, pt);
            }
            p.setPen(QPen(QColor(200, 0, 0), 1.2));
            p.setBrush(s.Run.Result.AllOk ? QBrush(Qt::white) : QBrush(QColor(200, 0, 0)));
            p.drawEllipse(pt, 3.0, 3.0);
            p.setBrush(Qt::NoBrush);
            last = pt;
            haveLast = true;
        }
    }

private:
    const line::LineResult* result_ = nullptr;
    std::vector<line::Station> stations_;
};

QRect LineWindowFrame(QPoint topLeft, QSize wanted, int least, const QRect& area) {
    const int width = std::min(wanted.width(), area.width());
    const int x = std::clamp(topLeft.x(), area.left(), area.right() + 1 - width);
    int y = std::clamp(topLeft.y(), area.top(), area.bottom());
    int height = std::min(wanted.height(), area.bottom() + 1 - y);
    if (height < least) {
        height = std::min(least, area.height());
        y = area.bottom() + 1 - height;
    }
    return {x, y, width, height};
}

LineWindow::LineWindow(const DesignConditionsForm& conditions, const AllowableStressForm& stresses,
                       const std::string& templateTitle, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    template_.Conditions = conditions;
    template_.Stresses = stresses;
    template_.TemplateTitle = templateTitle;
    chooser_ = [this](const QString& title, const QString& filter, bool save) -> std::optional<std::filesystem::path> {
        const QString name = save ? QFileDialog::getSaveFileName(this, title, QString(), filter)
                                  : QFileDialog::getOpenFileName(this, title, QString(), filter);
        if (name.isEmpty()) return std::nullopt;
        return std::filesystem::path(FromQString(name));
    };
    Build();
    FillStations({});
    if (parent) parent->installEventFilter(this);
}

LineWindow::~LineWindow() = default;

void LineWindow::Build() {
    setObjectName(QStringLiteral("LineWindow"));
    setWindowTitle(QStringLiteral("延長方向の設計"));
    resize(1100, 760);
    auto* layout = new QVBoxLayout(this);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, const std::function<void()>& command) {
        auto* b = new QPushButton(ToQString(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
        inputs_.push_back(b);
        return b;
    };
    button("ImportStationsButton", "測点表読込...", [this] {
        Ask(QStringLiteral("測点表読込"), QStringLiteral("CSV (*.csv)"), false,
            [this](const auto& f) { return ImportStationsFrom(f); });
    });
    button("ImportTemplateButton", "標準断面の設計条件読込...", [this] {
        Ask(QStringLiteral("設計条件読込"), QStringLiteral("dat (*.dat)"), false,
            [this](const auto& f) { return ImportTemplateFrom(f); });
    });
    button("OpenButton", "開く...", [this] {
        Ask(QStringLiteral("延長方向の設計を開く"), QStringLiteral("延長方向の設計 (*.json)"), false,
            [this](const auto& f) { return OpenLine(f); });
    });
    button("SaveButton", "保存...", [this] {
        Ask(QStringLiteral("延長方向の設計を保存"), QStringLiteral("延長方向の設計 (*.json)"), true,
            [this](const auto& f) { return SaveLine(f); });
    });
    button("AddRowButton", "行追加", [this] {
        const int row = stations_->rowCount();
        stations_->insertRow(row);
        ClearResult();
    });
    button("RemoveRowButton", "行削除", [this] {
        const int row = stations_->currentRow();
        if (row >= 0) {
            stations_->removeRow(row);
            SetModified(true);
        }
        ClearResult();
    });
    button("CalculateButton", "計算", [this] { Calculate(); });
    button("XlsxButton", "Excel出力...", [this] {
        if (!ReadyToExport(false)) return;
        Ask(QStringLiteral("Excel出力"), QStringLiteral("Excel (*.xlsx)"), true,
            [this](const auto& f) { return ExportXlsx(f); });
    });
    button("PdfButton", "電子納品用PDF出力...", [this] {
        if (!ReadyToExport(true)) return;
        Ask(QStringLiteral("電子納品用PDF出力"), QStringLiteral("PDF (*.pdf)"), true,
            [this](const auto& f) { return ExportPdf(f); });
    });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("DesignProgress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setMaximumWidth(160);
    progress_->hide();
    buttons->addWidget(progress_);
    cancel_ = new QPushButton(QStringLiteral("中止"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->hide();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* settings = new QHBoxLayout;
    templateLabel_ = new QLabel(this);
    templateLabel_->setObjectName(QStringLiteral("TemplateLabel"));
    settings->addWidget(templateLabel_);
    settings->addSpacing(20);
    settings->addWidget(new QLabel(QStringLiteral("寸法を決める箱:"), this));
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("BoxChoice"));
    settings->addWidget(box_);
    settings->addSpacing(20);
    settings->addWidget(new QLabel(QStringLiteral("高さ区分の刻み(m):"), this));
    step_ = new QDoubleSpinBox(this);
    step_->setObjectName(QStringLiteral("ClassStep"));
    step_->setRange(0.01, 100.0);
    step_->setDecimals(2);
    step_->setSingleStep(0.25);
    step_->setValue(line::kDefaultClassStep);
    connect(step_, &QDoubleSpinBox::valueChanged, this, [this] {
        SetModified(true);
        ClearResult();
    });
    connect(box_, &QComboBox::currentIndexChanged, this, [this] {
        SetModified(true);
        ClearResult();
    });
    settings->addWidget(step_);
    settings->addSpacing(20);
    settings->addWidget(new QLabel(QStringLiteral("または名前付き区分:"), this));
    named_ = new QLineEdit(this);
    named_->setObjectName(QStringLiteral("NamedClasses"));
    named_->setPlaceholderText(QStringLiteral("例 A=3.0,B=4.5 (名前=上限H m)"));
    named_->setMinimumWidth(200);
    connect(named_, &QLineEdit::textChanged, this, [this] {
        step_->setEnabled(named_->text().trimmed().isEmpty());
        SetModified(true);
        ClearResult();
    });
    settings->addWidget(named_);
    settings->addSpacing(20);
    // Unticked, each station's value is searched from the box's lower bound 0 mm, so
    // that every class gets its own smallest value; ticked, from the template's value.
    keepTemplate_ = new QCheckBox(QStringLiteral("設計条件の値から探索"), this);
    keepTemplate_->setObjectName(QStringLiteral("KeepTemplate"));
    keepTemplate_->setToolTip(QStringLiteral("各測点の寸法を、0 mmからではなく標準断面の設計条件の値から大きい方へ探します。"));
    connect(keepTemplate_, &QCheckBox::toggled, this, [this] {
        SetModified(true);
        ClearResult();
    });
    settings->addWidget(keepTemplate_);
    settings->addStretch();
    inputs_.push_back(box_);
    inputs_.push_back(step_);
    inputs_.push_back(named_);
    inputs_.push_back(keepTemplate_);
    layout->addLayout(settings);
    // The design standard the template's conditions keep, in one line; hidden under 従来の照査.
    standardLine_ = new QLabel(this);
    standardLine_->setObjectName(QStringLiteral("StandardLine"));
    standardLine_->hide();
    layout->addWidget(standardLine_);

    auto* split = new QSplitter(Qt::Vertical, this);
    stations_ = new QTableWidget(0, kStationColumns, split);
    stations_->setObjectName(QStringLiteral("StationTable"));
    QStringList titles;
    for (const char* t : kStationTitles) titles << ToQString(t);
    stations_->setHorizontalHeaderLabels(titles);
    stations_->verticalHeader()->setDefaultSectionSize(20);
    connect(stations_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() < kClass) {
            SetModified(true);
            ClearResult();
        }
    });
    classes_ = new QTableWidget(0, 10, split);
    classes_->setObjectName(QStringLiteral("ClassTable"));
    titles.clear();
    for (const char* t : kClassTitles) titles << ToQString(t);
    classes_->setHorizontalHeaderLabels(titles);
    classes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    classes_->verticalHeader()->setDefaultSectionSize(20);
    inputs_.push_back(stations_);
    figure_ = new LineFigure(split);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 2);
    // The class table shows a handful of classes without scrolling.
    split->setSizes({240, 150, 260});
    layout->addWidget(split, 1);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("TotalsLabel"));
    layout->addWidget(totals_);
    // The messages may list many stations: they scroll within a few lines.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(90);
    scroll->setFrameShape(QFrame::NoFrame);
    message_ = new QLabel(scroll);
    message_->setObjectName(QStringLiteral("MessageLabel"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(message_);
    layout->addWidget(scroll);
    FillBoxChoice();
}

void LineWindow::FillBoxChoice() {
    const QSignalBlocker block(box_);
    box_->clear();
    const int page = template_.Conditions.Controls().Index("PageControl2") == 1 ? 1 : 0;
    const std::string natural(line::NaturalBox(template_.Conditions.Controls()));
    for (const SizingBox& b : line::LineBoxesOf(page)) {
        box_->addItem(ToQString(b.Caption), ToQString(b.Name));
        if (b.Name == (template_.Vary.empty() ? natural : template_.Vary) || b.Caption == template_.Vary)
            box_->setCurrentIndex(box_->count() - 1);
    }
    // Every run of the line follows the standard the template keeps, as `stelvar-cli line
    // --standard stored` does with the same template.
    QString standard;
    try {
        if (const auto kept = line::StoredStandardOf(template_.Conditions))
            standard = ToQString(SizingStandardLine(kept->Profile.Name));
    } catch (const std::exception& e) {
        standard = QStringLiteral("設計基準: ") + ToQString(e.what());
    }
    // Under a standard the template's own design case does not decide the cases run: the
    // line under it names them, and this one says only the wall type.
    const QString cases = !standard.isEmpty()                                              ? QStringLiteral(")")
                          : template_.Conditions.Controls().Index("RadioGroup5") == 1 ? QStringLiteral("、常時・地震時)")
                                                                                       : QStringLiteral("、常時)");
    templateLabel_->setText(QStringLiteral("標準断面の設計条件: ") + ToQString(template_.TemplateTitle) +
                            (page == 1 ? QStringLiteral(" (もたれ式") : QStringLiteral(" (重力式")) + cases);
    standardLine_->setText(standard);
    standardLine_->setVisible(!standard.isEmpty());
}

void LineWindow::FillStations(const std::vector<line::Station>& stations) {
    const QSignalBlocker block(stations_);
    stations_->setRowCount(static_cast<int>(stations.size()));
    for (int r = 0; r < static_cast<int>(stations.size()); ++r) {
        const line::Station& s = stations[static_cast<std::size_t>(r)];
        const QString cells[] = {ToQString(s.Name), ToQString(line::NumberText(s.Chainage)),
                                 ToQString(line::NumberText(s.H)),
                                 s.Surcharge ? ToQString(line::NumberText(*s.Surcharge)) : QString(),
                                 s.Water ? ToQString(line::NumberText(*s.Water)) : QString(), ToQString(s.Note)};
        for (int c = 0; c < kClass; ++c) stations_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    ClearResult();
}

std::vector<line::Station> LineWindow::ReadStations() const {
    std::vector<line::Station> out;
    const auto text = [&](int r, int c) {
        const QTableWidgetItem* item = stations_->item(r, c);
        return item ? FromQString(item->text().trimmed()) : std::string();
    };
    const auto number = [&](int r, int c, const char* title) {
        const std::string t = text(r, c);
        double v = 0.0;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v))
            throw line::LineError(std::to_string(r + 1) + "行目: [" + title + "]の値 '" + t + "' が数値ではありません。");
        return v;
    };
    for (int r = 0; r < stations_->rowCount(); ++r) {
        bool empty = true;
        for (int c = 0; c < kClass; ++c) empty &= text(r, c).empty();
        if (empty) continue;
        line::Station s;
        s.Row = r + 1;
        s.Name = text(r, kName);
        s.Chainage = number(r, kChainage, "追加距離");
        s.H = number(r, kHeight, "H");
        if (!text(r, kSurcharge).empty()) s.Surcharge = number(r, kSurcharge, "載荷重");
        if (!text(r, kWater).empty()) s.Water = number(r, kWater, "水位");
        s.Note = text(r, kNote);
        out.push_back(std::move(s));
    }
    return out;
}

line::LineInput LineWindow::Input() const {
    line::LineInput in = template_;
    in.Stations = ReadStations();
    in.Vary = FromQString(box_->currentData().toString());
    const std::string named = FromQString(named_->text().trimmed());
    in.Classes = line::ClassRule{step_->value(), named.empty() ? std::vector<line::NamedClass>{}
                                                               : line::ParseNamedClasses(named)};
    in.KeepTemplate = keepTemplate_->isChecked();
    return in;
}

QString LineWindow::Message() const { return message_->text(); }

void LineWindow::ShowMessage(const QString& text, bool error) {
    message_->setText(text);
    message_->setStyleSheet(error ? QStringLiteral("color: #c00000;") : QString());
}

void LineWindow::Ask(const QString& title, const QString& filter, bool save,
                     const std::function<bool(const std::filesystem::path&)>& command) {
    if (const auto file = chooser_(title, filter, save)) command(*file);
}

void LineWindow::ClearResult() {
    result_.reset();
    classes_->setRowCount(0);
    {
        const QSignalBlocker block(stations_);
        for (int r = 0; r < stations_->rowCount(); ++r)
            for (int c = kClass; c < kStationColumns; ++c) {
                auto* item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setBackground(QColor(240, 240, 240));
                stations_->setItem(r, c, item);
            }
    }
    totals_->clear();
    std::vector<line::Station> stations;
    try {
        stations = ReadStations();
    } catch (const line::LineError&) {
    }
    figure_->SetData(nullptr, std::move(stations));
}

bool LineWindow::ImportStationsFrom(const std::filesystem::path& csv) {
    try {
        line::LineInput in = template_;
        line::ImportStations(csv, in);
        FillStations(in.Stations);
        SetModified(true);
        ShowMessage(QStringLiteral("測点表を読み込みました: ") + ToQString(csv.filename().string()) + " (" +
                        QString::number(in.Stations.size()) + QStringLiteral("測点)"),
                    false);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

bool LineWindow::ImportTemplateFrom(const std::filesystem::path& dat) {
    try {
        line::LineInput in = template_;
        line::ImportTemplate(dat, in);
        in.Vary.clear();
        template_ = std::move(in);
        FillBoxChoice();
        ClearResult();
        SetModified(true);
        ShowMessage(QStringLiteral("標準断面の設計条件を読み込みました: ") + ToQString(dat.filename().string()), false);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

bool LineWindow::OpenLine(const std::filesystem::path& file) {
    try {
        line::LineInput in;
        line::LoadLineFile(file, in);
        template_ = std::move(in);
        const std::vector<line::Station> stations = template_.Stations;
        FillBoxChoice();
        {
            const QSignalBlocker block(step_);
            const QSignalBlocker blockNamed(named_);
            const QSignalBlocker blockKeep(keepTemplate_);
            step_->setValue(template_.Classes.Named.empty() ? template_.Classes.Step : line::kDefaultClassStep);
            named_->setText(ToQString(line::NamedClassesText(template_.Classes.Named)));
            step_->setEnabled(template_.Classes.Named.empty());
            keepTemplate_->setChecked(template_.KeepTemplate);
        }
        FillStations(stations);
        SetModified(false);
        ShowMessage(QStringLiteral("開きました: ") + ToQString(file.filename().string()), false);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

bool LineWindow::SaveLine(const std::filesystem::path& file) {
    try {
        line::LineInput in = Input();
        line::CheckStations(in.Stations);
        line::SaveLineFile(file, in);
        SetModified(false);
        ShowMessage(QStringLiteral("保存しました: ") + ToQString(file.filename().string()), false);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

bool LineWindow::Calculate() {
    line::LineInput in;
    try {
        in = Input();
        // Every run of the line follows the standard the template keeps, as `stelvar-cli
        // line --standard stored` does with the same template; none: as always.
        in.Standard = line::StoredStandardOf(template_.Conditions);
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
    // The design runs on a thread of its own (its stations on the machine's cores); this
    // loop keeps the window painting and the cancel button answering until it ends.
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{1};
    std::optional<line::LineResult> out;
    std::exception_ptr error;
    line::DesignOptions options;
    options.Jobs = std::max(1u, std::thread::hardware_concurrency());
    options.Progress = [&](std::size_t d, std::size_t t) {
        done = d;
        total = t;
        return !cancel.load();
    };
    for (QWidget* w : inputs_) w->setEnabled(false);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    cancel_->setEnabled(true);
    const QMetaObject::Connection stop = connect(cancel_, &QPushButton::clicked, this, [&] {
        cancel = true;
        cancel_->setEnabled(false);
    });
    ShowMessage(QStringLiteral("計算しています..."), false);
    running_ = &cancel;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(30);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        progress_->setRange(0, static_cast<int>(total.load()));
        progress_->setValue(static_cast<int>(done.load()));
        if (finished) loop.quit();
    });
    std::thread worker([&] {
        try {
            out = line::DesignLine(in, options);
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    });
    poll.start();
    loop.exec();
    worker.join();
    running_ = nullptr;
    disconnect(stop);
    progress_->hide();
    cancel_->hide();
    for (QWidget* w : inputs_) w->setEnabled(true);
    step_->setEnabled(named_->text().trimmed().isEmpty());
    try {
        if (error) std::rethrow_exception(error);
        result_ = std::move(out);
        ShowResult();
        const std::vector<std::string> failures = line::FailureLines(*result_);
        if (failures.empty()) {
            ShowMessage(QStringLiteral("全測点が各標準断面で全照査OKです。"), false);
        } else {
            QString text = QStringLiteral("全照査OKとならない測点があります:");
            for (const std::string& f : failures) text += "\n" + ToQString(f);
            ShowMessage(text, true);
        }
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

bool LineWindow::MayClose() {
    if (!modified_ || stations_->rowCount() == 0) return true;
    if (!dialogs_) {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    switch (dialogs_->Choose(kUnsavedChangesQuestion)) {
    case Dialogs::Choice::Yes: {
        bool saved = false;
        Ask(QStringLiteral("延長方向の設計を保存"), QStringLiteral("延長方向の設計 (*.json)"), true,
            [&](const auto& f) { return saved = SaveLine(f); });
        return saved;
    }
    case Dialogs::Choice::No: return true;
    case Dialogs::Choice::Cancel: return false;
    }
    return false;
}

void LineWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        *running_ = true;
        event->ignore();
        return;
    }
    if (!MayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool LineWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Close) {
        if (running_) {
            *running_ = true;
            event->ignore();
            return true;
        }
        if (!MayClose()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LineWindow::Open(QPoint topLeft) {
    if (!placed_) {
        placed_ = true;
        const QSize frame = FrameSize(*this) - size();
        const QRect area = AvailableArea(*this);
        const QRect at = LineWindowFrame(topLeft, QSize(1100, 760) + frame,
                                         minimumSizeHint().height() + frame.height(), area);
        resize(at.size() - frame);
        PlaceInside(*this, at.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void LineWindow::ShowResult() {
    const line::LineResult& r = *result_;
    const QSignalBlocker block(stations_);
    // The table's rows are the stations read, in order (empty rows were left out).
    int row = 0;
    for (const line::StationResult& s : r.Stations) {
        while (row < stations_->rowCount()) {
            const QTableWidgetItem* name = stations_->item(row, kName);
            if (name && FromQString(name->text().trimmed()) == s.Input.Name) break;
            ++row;
        }
        if (row >= stations_->rowCount()) break;
        const QString cells[] = {ToQString(r.Classes[s.Class].Name),
                                 ToQString(CandidateTableCells(s.Run.Result).Verdict),
                                 ToQString(line::GoverningText(s.Run.Result)), ToQString(line::RatioText(s.Run.Result)),
                                 Fixed(s.Area, 4), Fixed(s.Formwork, 4)};
        for (int c = kClass; c < kStationColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c - kClass]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setBackground(s.Run.Result.AllOk ? QColor(240, 240, 240) : QColor(255, 200, 200));
            if (c >= kRatio) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            stations_->setItem(row, c, item);
        }
        ++row;
    }
    classes_->setRowCount(static_cast<int>(r.Classes.size()));
    for (int k = 0; k < static_cast<int>(r.Classes.size()); ++k) {
        const line::ClassResult& c = r.Classes[static_cast<std::size_t>(k)];
        QString sized = QStringLiteral("寸法未定");
        if (c.Sized)
            for (const auto& [name, text] : line::SectionBoxes(c.AtHMax))
                if (name == r.Box.Name) sized = ToQString(r.Box.Caption) + " " + ToQString(text);
        const QString cells[] = {ToQString(c.Name), Fixed(c.HMax, 3), QString::number(c.Stations.size()),
                                 ToQString(r.Stations[c.Tallest].Input.Name), sized,
                                 ToQString(CandidateTableCells(c.Run.Result).Verdict),
                                 ToQString(line::GoverningText(c.Run.Result)), ToQString(line::RatioText(c.Run.Result)),
                                 Fixed(c.Concrete, 3), Fixed(c.FormworkArea, 3)};
        for (int col = 0; col < 10; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setBackground(ClassColour(static_cast<std::size_t>(k)));
            if (!c.Run.Result.AllOk && col == 5) item->setBackground(QColor(255, 200, 200));
            classes_->setItem(k, col, item);
        }
    }
    classes_->resizeColumnsToContents();
    totals_->setText(QStringLiteral("数量(平均断面法)  コンクリート ") + Fixed(r.Concrete, 3) +
                     QStringLiteral(" m3   型枠 ") + Fixed(r.FormworkArea, 3) + QStringLiteral(" m2   測点 ") +
                     QString::number(r.Stations.size()) + QStringLiteral("   標準断面 ") +
                     QString::number(r.Classes.size()));
    std::vector<line::Station> stations;
    for (const auto& s : r.Stations) stations.push_back(s.Input);
    figure_->SetData(&*result_, std::move(stations));
}

bool LineWindow::ReadyToExport(bool deliveryPdf) {
    if (!result_) {
        ShowMessage(QStringLiteral("先に[計算]を行って下さい。"), true);
        return false;
    }
    if (deliveryPdf && result_->Standard) {
        // The delivery document of the line is not made under a standard yet (nor by
        // `stelvar-cli line --standard … --report-pdf`): a partial one is not handed in.
        ShowMessage(QStringLiteral("設計基準による延長方向の設計の電子納品用PDFはまだ作成できません(Excel出力は作成できます)。"),
                    true);
        return false;
    }
    return true;
}

bool LineWindow::ExportXlsx(const std::filesystem::path& file) {
    if (!ReadyToExport(false)) return false;
    try {
        office::WriteXlsx(line::LineWorkbook(*result_, template_.TemplateTitle), file);
        ShowMessage(QStringLiteral("Excelファイルを作成しました: ") + ToQString(file.filename().string()), false);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

bool LineWindow::ExportPdf(const std::filesystem::path& file) {
    if (!ReadyToExport(true)) return false;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            WriteDeliveryPdf(line::LineDeliveryDocument(Input(), *result_), file);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        ShowMessage(QStringLiteral("電子納品用PDFを作成しました: ") + ToQString(file.filename().string()), false);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(ToQString(e.what()), true);
        return false;
    }
}

}  // namespace stelvar::ui
