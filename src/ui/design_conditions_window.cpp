#include "ui/design_conditions_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <exception>
#include <vector>

#include "forms/seismic_zones.h"
#include "ui/keypad_window.h"
#include "ui/qt_text.h"
#include "ui/wall_figure.h"

#include "ui/window_placement.h"

namespace stelvar::ui {
namespace {

constexpr int kClientWidth = 711;
constexpr int kClientHeight = 513;  // with the row of the design standard under the panels
constexpr int kRow = 22;     // pitch of the rows of boxes
constexpr int kBoxHeight = 20;

// The boxes that are results or fixed factors rather than inputs: no keypad for them.
bool OpensKeypad(std::string_view name) {
    return name != "Edit53" && name != "Edit61" && name != "LabeledEdit1" && name != "LabeledEdit2";
}

// The soil and ground boxes, which also show the ground-constant diagram.
bool ShowsGroundDiagram(std::string_view name) {
    static constexpr std::string_view kGroundBoxes[] = {
        "Edit15", "Edit14", "Edit21", "LabeledEdit4", "LabeledEdit7", "LabeledEdit8", "LabeledEdit3",
        "LabeledEdit5", "Edit42", "Edit3", "LabeledEdit6", "Edit16", "Edit17", "Edit18"};
    for (std::string_view box : kGroundBoxes)
        if (box == name) return true;
    return false;
}

// The colour a control keeps: an RGB value with red in the low byte, or a system colour.
QColor ToQColor(Colour colour, const QPalette& palette) {
    if ((colour.Value & 0xFF000000u) == 0xFF000000u) {
        switch (colour.Value & 0xFFu) {
        case 5: return QColor(Qt::white);   // clWindow
        case 8: return QColor(Qt::black);   // clWindowText
        case 15: return palette.color(QPalette::Window);  // clBtnFace
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(colour.Value & 0xFFu), static_cast<int>((colour.Value >> 8) & 0xFFu),
                  static_cast<int>((colour.Value >> 16) & 0xFFu));
}

void SetBase(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    if (p.color(QPalette::Active, QPalette::Base) == colour &&
        p.color(QPalette::Disabled, QPalette::Base) == colour)
        return;
    p.setColor(QPalette::Base, colour);  // every colour group, disabled boxes included
    widget->setPalette(p);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    if (p.color(QPalette::Active, QPalette::WindowText) == colour) return;
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    p.setColor(QPalette::Active, QPalette::ButtonText, colour);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    widget->setPalette(p);
}

QStringList ToStringList(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list.append(ToQString(item));
    return list;
}

}  // namespace

DesignConditionsWindow::DesignConditionsWindow(DesignConditionsForm& form, QWidget* parent)
    : QWidget(parent, kOwnedWindow), form_(form) {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);

    BuildLeftPanel();
    BuildLoadPages();
    BuildRightColumn();
    BuildStandardRow();

    for (const auto& [name, widget] : controls_) Connect(name, widget);
    seenFigureRedraws_ = form_.FigureRedraws();
    seenPreviewMenuUpdates_ = form_.PreviewMenuUpdates();
    SyncFromModel();
    for (const auto& [name, figure] : figures_) figure->Redraw();
}

QWidget* DesignConditionsWindow::Control(std::string_view name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

WallFigureWidget* DesignConditionsWindow::FigureArea(std::string_view image) const {
    const auto it = figures_.find(image);
    return it == figures_.end() ? nullptr : it->second;
}

// ---- Building ---------------------------------------------------------------------------

QGroupBox* DesignConditionsWindow::Group(const QString& title, QWidget* parent, int x, int y, int w,
                                         int h) {
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

QLabel* DesignConditionsWindow::Text(const QString& text, QWidget* parent, int x, int y, int w,
                                     int h) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    return label;
}

QWidget* DesignConditionsWindow::Figure(WallPicture picture, QWidget* parent, int x, int y, int w,
                                        int h) {
    auto* area = new WallFigureWidget(form_, picture, parent);
    const QString name = ToQString(WallPictureName(picture));
    area->setObjectName(name);
    area->setGeometry(x, y, w, h);
    figures_[FromQString(name)] = area;
    return area;
}

QWidget* DesignConditionsWindow::Make(std::string_view name, QWidget* parent, int x, int y, int w,
                                      int h, bool horizontal) {
    const ControlState& state = form_.Controls().State(name);
    const QString qname = ToQString(name);
    QWidget* widget = nullptr;
    switch (state.Kind) {
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->installEventFilter(this);
        widget = edit;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->lineEdit()->installEventFilter(this);
        combo->lineEdit()->setObjectName(qname + QStringLiteral("_edit"));
        widget = combo;
        break;
    }
    case ControlKind::CheckBox:
        widget = new QCheckBox(ToQString(state.Caption), parent);
        break;
    case ControlKind::RadioGroup: {
        auto* box = new QGroupBox(ToQString(state.Caption), parent);
        auto* buttons = new QButtonGroup(box);
        const int count = static_cast<int>(state.Items.size());
        const int top = state.Caption.empty() ? 2 : 16;
        for (int i = 0; i < count; ++i) {
            auto* radio = new QRadioButton(ToQString(state.Items[static_cast<std::size_t>(i)]), box);
            radio->setObjectName(qname + QStringLiteral("_") + QString::number(i));
            if (horizontal) {
                const int cell = (w - 8) / count;
                radio->setGeometry(6 + i * cell, top, cell - 2, 20);
            } else {
                radio->setGeometry(8, top + i * 20, w - 12, 20);
            }
            buttons->addButton(radio, i);
        }
        radioGroups_[std::string(name)] = buttons;
        widget = box;
        break;
    }
    case ControlKind::StringGrid: {
        auto* grid = new QTableWidget(parent);
        grid->horizontalHeader()->hide();
        grid->horizontalHeader()->setMinimumSectionSize(8);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setMinimumSectionSize(16);
        grid->verticalHeader()->setDefaultSectionSize(19);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        // The column widths are those of the tables; a slightly smaller face and no cell
        // padding keep texts such as "中規模地震" and "0.2≦Tg<0.6" whole.
        QFont cellFont = font();
        cellFont.setPixelSize(11);
        grid->setFont(cellFont);
        grid->setTextElideMode(Qt::ElideNone);
        grid->setWordWrap(false);
        grid->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 1px; }"));
        // Only the soil-layer grid takes typed values.
        grid->setEditTriggers(name == "StringGrid2" ? QAbstractItemView::DoubleClicked |
                                                          QAbstractItemView::EditKeyPressed
                                                    : QAbstractItemView::NoEditTriggers);
        widget = grid;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        QFont mono(QStringLiteral("Noto Sans Mono CJK JP"));
        mono.setPixelSize(12);
        list->setFont(mono);
        widget = list;
        break;
    }
    case ControlKind::Label:
        widget = new QLabel(ToQString(state.Caption), parent);
        break;
    case ControlKind::Button:
        widget = new QPushButton(ToQString(state.Caption), parent);
        break;
    case ControlKind::PageControl:
    case ControlKind::TabControl:
    case ControlKind::TabSheet:
        return nullptr;  // notebooks are built with their pages
    }
    widget->setObjectName(qname);
    widget->setGeometry(x, y, w, h);
    controls_[std::string(name)] = widget;
    return widget;
}

QWidget* DesignConditionsWindow::Labeled(std::string_view name, QWidget* parent, int x, int y,
                                         int labelWidth, int boxWidth, const QString& label) {
    const ControlState& state = form_.Controls().State(name);
    const QString text = label.isEmpty() ? ToQString(state.Caption) : label;
    QLabel* caption = Text(text, parent, x, y, labelWidth, kBoxHeight);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QWidget* box = Make(name, parent, x + labelWidth + 2, y, boxWidth, kBoxHeight);
    caption->setBuddy(box);
    return box;
}

void DesignConditionsWindow::BuildLeftPanel() {
    // １．裏込め土の諸量: soil type beside the three backfill values.
    // The three boxes sit beside the soil types with no room for their units on the
    // line: the units go on a line of their own under them.
    QGroupBox* backfill = Group(QStringLiteral("１．裏込め土の諸量"), this, 2, 0, 190, 124);
    Make("RadioGroup1", backfill, 3, 16, 125, 84);
    Labeled("Edit15", backfill, 128, 22, 20, 38, QStringLiteral("γs="));
    Labeled("Edit14", backfill, 128, 22 + kRow, 20, 38, QStringLiteral("φ="));
    Labeled("Edit21", backfill, 128, 22 + 2 * kRow, 20, 38, QStringLiteral("C="));
    QLabel* units = Text(QStringLiteral("γs：kN/m3　φ：度　C：kN/m2"), backfill, 6, 102, 180, 16);
    units->setObjectName(QStringLiteral("BackfillUnits"));
    units->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QGroupBox* embedment = Group(QStringLiteral("２．根入れ地盤の諸量"), this, 2, 126, 190, 110);
    Labeled("LabeledEdit4", embedment, 4, 18, 114, 60);
    Labeled("LabeledEdit7", embedment, 4, 18 + kRow, 114, 60, QStringLiteral("φ (度)="));
    Labeled("LabeledEdit8", embedment, 4, 18 + 2 * kRow, 114, 60, QStringLiteral("c (kN/m2)="));
    Labeled("LabeledEdit3", embedment, 4, 18 + 3 * kRow, 114, 60, QStringLiteral("Df (m)="));

    QGroupBox* bearing = Group(QStringLiteral("３．支持地盤の諸量"), this, 2, 238, 190, 206);
    Labeled("LabeledEdit5", bearing, 4, 18, 114, 60);
    Labeled("Edit42", bearing, 4, 18 + kRow, 114, 60, QStringLiteral("φ (度)="));
    Labeled("Edit3", bearing, 4, 18 + 2 * kRow, 114, 60, QStringLiteral("c (kN/m2)="));
    Labeled("LabeledEdit6", bearing, 4, 18 + 3 * kRow, 114, 60, QStringLiteral("Df' (m)="));
    Labeled("Edit16", bearing, 4, 18 + 4 * kRow, 114, 60, QStringLiteral("qa0 (kN/m2)="));
    Labeled("Edit17", bearing, 4, 18 + 5 * kRow, 114, 60, QStringLiteral("μ="));
    Labeled("Edit18", bearing, 4, 18 + 6 * kRow, 114, 60, QStringLiteral("Cb (kN/m2)="));
    Make("SpeedButton2", bearing, 8, 18 + 7 * kRow + 2, 174, 24);
}

void DesignConditionsWindow::BuildRightColumn() {
    constexpr int x = 566;
    constexpr int w = 143;
    QGroupBox* stresses = Group(QStringLiteral("５．許容応力度"), this, x, 0, w, 134);
    Labeled("Edit50", stresses, 1, 18, 84, 52, QStringLiteral("σck (N/mm2)="));
    Labeled("Edit23", stresses, 1, 18 + kRow, 84, 52, QStringLiteral("σca (N/mm2)="));
    Labeled("Edit24", stresses, 1, 18 + 2 * kRow, 84, 52, QStringLiteral("σcat (N/mm2)="));
    Labeled("Edit25", stresses, 1, 18 + 3 * kRow, 84, 52, QStringLiteral("τca (N/mm2)="));
    Make("SpeedButton3", stresses, 8, 18 + 4 * kRow + 2, w - 16, 24);

    QGroupBox* stability = Group(QStringLiteral("安定計算方法の選択"), this, x, 136, w, 150);
    Make("RadioGroup11", stability, 4, 16, w - 8, 60);
    QGroupBox* factors = Group(QStringLiteral("安全率法の安全率"), stability, 4, 80, w - 8, 64);
    Labeled("LabeledEdit1", factors, 4, 16, 50, 60);
    Labeled("LabeledEdit2", factors, 4, 16 + kRow, 50, 60);

    QGroupBox* crack = Group(QStringLiteral("土圧作用位置hc"), this, x, 288, w, 58);
    QWidget* check = Make("CheckBox7", crack, 6, 22, 20, 20);
    // The caption is too long for one line of the column: a wrapped text beside the box.
    static_cast<QCheckBox*>(check)->setText(QString());
    QLabel* text = Text(ToQString(form_.Controls().State("CheckBox7").Caption), crack, 26, 16, w - 30, 38);
    text->setWordWrap(true);
    text->setBuddy(check);

    Make("RadioGroup4", this, x, 348, w, 42, true);
    Make("SpeedButton1", this, x, 396, w, 44);
    QFont bold = font();
    bold.setBold(true);
    controls_["SpeedButton1"]->setFont(bold);
}

// "６．設計基準": which standard 計算開始 judges the wall by, and the inputs it asks for. It
// stands under the panels, beside 計算開始, where the case of a run is chosen; the boxes a
// profile does not ask for are greyed.
void DesignConditionsWindow::BuildStandardRow() {
    QGroupBox* group = Group(QStringLiteral("６．設計基準"), this, 2, 465, kClientWidth - 4, 46);
    group->setObjectName(QStringLiteral("StandardGroup"));
    standardBox_ = new QComboBox(group);
    standardBox_->setObjectName(QStringLiteral("StandardChoice"));
    standardBox_->setGeometry(6, 18, 352, 22);
    // A face a little smaller keeps the longest shipped name whole in the box.
    QFont nameFont = font();
    nameFont.setPixelSize(11);
    standardBox_->setFont(nameFont);
    const auto label = [&](const char* text, int x, QWidget* buddy) {
        QLabel* l = Text(QString::fromUtf8(text), group, x, 18, 50, 22);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(buddy);
        return l;
    };
    regionalFactorBox_ = new QLineEdit(group);
    regionalFactorBox_->setObjectName(QStringLiteral("RegionalFactor"));
    regionalFactorBox_->setGeometry(418, 18, 40, 22);
    regionalFactorBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label("地域係数", 366, regionalFactorBox_);
    groundClassBox_ = new QComboBox(group);
    groundClassBox_->setObjectName(QStringLiteral("GroundClass"));
    groundClassBox_->addItems({QString(), QStringLiteral("I種"), QStringLiteral("II種"), QStringLiteral("III種")});
    groundClassBox_->setGeometry(518, 18, 62, 22);
    label("地盤種別", 466, groundClassBox_);
    seismicZoneBox_ = new QComboBox(group);
    seismicZoneBox_->setObjectName(QStringLiteral("SeismicZone"));
    seismicZoneBox_->addItems({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    seismicZoneBox_->setGeometry(638, 18, 52, 22);
    label("地域区分", 586, seismicZoneBox_);

    connect(standardBox_, &QComboBox::activated, this, [this](int index) {
        if (syncing_) return;
        if (index >= static_cast<int>(standard_.Entries().size())) {
            // "ファイルから読み込む...": the choice stays as it is until a profile is read.
            SyncStandard();
            emit StandardFileRequested();
            return;
        }
        ChangeStandard([&] { standard_.Choose(static_cast<std::size_t>(index)); });
    });
    connect(regionalFactorBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        ChangeStandard([&] { standard_.SetRegionalFactorText(FromQString(text)); });
    });
    connect(groundClassBox_, &QComboBox::activated, this,
            [this](int index) { ChangeStandard([&] { standard_.SetGroundClass(index); }); });
    connect(seismicZoneBox_, &QComboBox::activated, this, [this](int index) {
        ChangeStandard([&] { standard_.SetSeismicZone(index <= 0 ? std::string() : std::string(1, char('A' + index - 1))); });
    });
}

void DesignConditionsWindow::ChangeStandard(const std::function<void()>& change) {
    if (syncing_) return;
    Apply([&] {
        change();
        standard_.Store(form_);
    });
}

void DesignConditionsWindow::ChooseProfile(const standards::Profile& profile) {
    ChangeStandard([&] { standard_.AddAndChoose(profile); });
}

void DesignConditionsWindow::SyncStandard() {
    if (standardBox_ == nullptr) return;
    standard_.ReadFrom(form_);
    const QSignalBlocker quiet(standardBox_);
    const int entries = static_cast<int>(standard_.Entries().size());
    if (standardBox_->count() != entries + 1) {
        standardBox_->clear();
        for (int i = 0; i < entries; ++i)
            standardBox_->addItem(ToQString(StandardEntryName(standard_, static_cast<std::size_t>(i))));
        standardBox_->addItem(QStringLiteral("ファイルから読み込む..."));
        // The names are long: the list opens as wide as its longest name.
        standardBox_->view()->setMinimumWidth(standardBox_->view()->sizeHintForColumn(0) + 24);
    }
    standardBox_->setCurrentIndex(static_cast<int>(standard_.Chosen()));
    // The cases the chosen standard runs, as a hint on the box.
    QString cases;
    for (const standards::LoadCase& c : standard_.Profile().Cases) {
        if (!cases.isEmpty()) cases += QStringLiteral("、");
        cases += ToQString(c.Name);
        if (c.Optional) cases += QStringLiteral("(天端水平荷重 P を入力したとき)");
    }
    standardBox_->setToolTip(ToQString(standard_.Profile().Name) + QStringLiteral("\n荷重ケース: ") + cases +
                             (standard_.IsDefault() ? QString()
                                                    : QStringLiteral("\n計算開始で各荷重ケースを計算します")));
    const QString unused = QStringLiteral("この設計基準では使いません");
    const QString factor = ToQString(standard_.RegionalFactorText());
    if (regionalFactorBox_->text() != factor) regionalFactorBox_->setText(factor);
    regionalFactorBox_->setEnabled(standard_.AsksRegionalFactor());
    regionalFactorBox_->setToolTip(standard_.AsksRegionalFactor() ? QStringLiteral("地域係数: 0より大きく2以下") : unused);
    {
        const QSignalBlocker q(groundClassBox_);
        groundClassBox_->setCurrentIndex(standard_.GroundClass());
    }
    {
        const QSignalBlocker q(seismicZoneBox_);
        const std::string& zone = standard_.SeismicZone();
        seismicZoneBox_->setCurrentIndex(zone.empty() ? 0 : zone[0] - 'A' + 1);
    }
    for (QComboBox* box : {groundClassBox_, seismicZoneBox_}) {
        box->setEnabled(standard_.AsksGroundAndZone());
        box->setToolTip(standard_.AsksGroundAndZone() ? QString() : unused);
    }
}

void DesignConditionsWindow::BuildLoadPages() {
    QGroupBox* loads = Group(QStringLiteral("４．荷重"), this, 194, 0, 370, 463);
    loadPanel_ = loads;
    auto* pages = new QTabWidget(loads);
    pages->setObjectName(QStringLiteral("PageControl3"));
    pages->setGeometry(3, 16, 364, 444);
    pages->tabBar()->setExpanding(false);
    pages->tabBar()->setElideMode(Qt::ElideNone);
    // The four page captions are long: a smaller face keeps them on one strip.
    QFont tabFont = font();
    tabFont.setPixelSize(10);
    pages->tabBar()->setFont(tabFont);
    pages->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 4px; border: 1px solid #a0a0a0; border-bottom: none;"
        " background: #e4e4e4; margin-right: 1px; }"
        "QTabBar::tab:selected { background: #f8f8f8; }"));
    controls_["PageControl3"] = pages;
    // The pages in the order of the form's page captions.
    const std::vector<std::string>& captions = form_.Controls().Items("PageControl3");
    QWidget* built[] = {BuildSelfWeightPage(), BuildBackfillPage(), BuildOtherLoadsPage(),
                        BuildSeismicPage(), BuildUserValuesPage()};
    for (std::size_t i = 0; i < captions.size() && i < std::size(built); ++i)
        pages->addTab(built[i], ToQString(captions[i]));
    connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
        if (pages->widget(index) == userPage_) ShowDerivedValues();
    });
}

QWidget* DesignConditionsWindow::BuildSelfWeightPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    Make("RadioGroup3", page, 2, 2, 128, 44, true);
    QGroupBox* length = Group(QStringLiteral("擁壁ﾌﾞﾛｯｸ長(m)"), page, 132, 2, 96, 44);
    Labeled("ComboBox18", length, 0, 18, 38, 52);
    QGroupBox* weight = Group(QStringLiteral("②単位重量"), page, 230, 2, 126, 44);
    Labeled("ComboBox7", weight, 0, 18, 68, 54);

    QGroupBox* shape = Group(QStringLiteral("③擁壁形状"), page, 2, 48, 354, 366);
    auto* types = new QTabWidget(shape);
    types->setObjectName(QStringLiteral("PageControl2"));
    types->setGeometry(4, 16, 230, 346);
    controls_["PageControl2"] = types;

    // The outline boxes sit on the wall picture, next to the dimension lines they name.
    struct OnFigure {
        const char* Name;
        int X, Y, W;
    };
    auto buildType = [&](const char* sheet, WallPicture picture, std::initializer_list<OnFigure> boxes) {
        auto* tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(sheet));
        Figure(picture, tab, 0, 0, 226, 242);
        for (const OnFigure& b : boxes) {
            QWidget* box = Make(b.Name, tab, b.X, b.Y, b.W, 18);
            box->setToolTip(ToQString(form_.Controls().State(b.Name).Caption));
        }
        return tab;
    };
    types->addTab(buildType("TabSheet3", WallPicture::Gravity,
                            {{"Edit36", 70, 28, 44},     // front slope, 117 to 121
                             {"Edit37", 104, 6, 42},     // crest, 121 to 130
                             {"Edit2", 150, 28, 44},     // back slope, 130 to 175
                             {"Edit38", 4, 100, 48},     // wall height, left of x 56
                             {"Edit39", 4, 166, 46},     // base thickness, 166 to 183
                             {"Edit34", 56, 200, 42},    // toe, 100 to 117
                             {"Edit30", 194, 200, 32},   // heel, 175 to 193
                             {"Edit31", 124, 214, 44}}), // base width at y 233
                  ToQString(form_.Controls().Items("PageControl2")[0]));
    types->addTab(buildType("TabSheet15", WallPicture::Leaning,
                            {{"Edit51", 56, 28, 44},     // front slope, 103 to 121
                             {"Edit52", 104, 6, 42},     // crest, 121 to 130
                             {"Edit60", 152, 12, 44},    // back slope, 124 to 150
                             {"Edit55", 4, 100, 48},
                             {"Edit56", 4, 166, 46},
                             {"Edit58", 48, 200, 42},    // toe, 93 to 102
                             {"Edit59", 128, 222, 44}}), // base width at y 233
                  ToQString(form_.Controls().Items("PageControl2")[1]));

    Text(QStringLiteral("単位（mm）"), shape, 240, 16, 110, 18);
    auto* keyPages = new QTabWidget(shape);
    keyPages->setGeometry(236, 34, 116, 328);
    auto* key = new QWidget;
    QWidget* keyFigure = Figure(WallPicture::Key, key, 0, 0, 112, 96);
    namespace dc = design_conditions;
    Make(dc::kKeyPositionLabel, keyFigure, 0, 64, 22, 13);
    Make(dc::kKeyWidthLabel, keyFigure, 24, 64, 22, 13);
    Make(dc::kKeyHeightLabel, keyFigure, 86, 48, 22, 13);
    Make("RadioGroup2", key, 2, 100, 106, 58);
    Labeled("Edit35", key, 0, 164, 58, 46);
    Labeled("Edit40", key, 0, 164 + kRow, 58, 46);
    Labeled("Edit41", key, 0, 164 + 2 * kRow, 58, 46);
    keyPages->addTab(key, QStringLiteral("突起"));
    return page;
}

QWidget* DesignConditionsWindow::BuildBackfillPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    QGroupBox* surface = Group(QStringLiteral("①背面土形状"), page, 2, 2, 212, 292);
    auto* tabs = new QTabBar(surface);
    tabs->setObjectName(QStringLiteral("TabControl1"));
    tabs->setExpanding(false);
    for (const std::string& tab : form_.Controls().Items("TabControl1")) tabs->addTab(ToQString(tab));
    tabs->setGeometry(6, 16, 200, 24);
    controls_["TabControl1"] = tabs;
    Figure(WallPicture::Backfill, surface, 6, 40, 200, 202);
    Labeled("ComboBox1", surface, 4, 244, 90, 70);
    Labeled("Edit28", surface, 4, 244 + kRow, 90, 70);

    QGroupBox* surcharge = Group(QStringLiteral("②載荷重"), page, 216, 2, 140, 124);
    Make("CheckBox1", surcharge, 6, 16, 128, 20);
    QGroupBox* intensity = Group(QStringLiteral("載荷重強度"), surcharge, 4, 36, 132, 42);
    Labeled("Edit1", intensity, 0, 16, 72, 52);
    Make("RadioGroup8", surcharge, 4, 78, 132, 42, true);

    QGroupBox* snow = Group(QStringLiteral("③雪荷重"), page, 216, 128, 140, 104);
    Make("CheckBox4", snow, 6, 16, 128, 20);
    QGroupBox* sw = Group(QStringLiteral("SW (kN/m2)"), snow, 4, 36, 132, 64);
    Labeled("Edit43", sw, 0, 16, 52, 60);
    Labeled("Edit13", sw, 0, 16 + kRow, 52, 60);

    QGroupBox* pressure = Group(QStringLiteral("④土圧"), page, 216, 234, 140, 80);
    Make("RadioGroup6", pressure, 4, 16, 132, 60);

    QGroupBox* seismic = Group(QStringLiteral("地震設定"), page, 2, 296, 354, 118);
    Make("RadioGroup5", seismic, 4, 16, 150, 44);
    Make("RadioGroup9", seismic, 158, 16, 192, 84);
    return page;
}

QWidget* DesignConditionsWindow::BuildOtherLoadsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    QGroupBox* other = Group(QStringLiteral("その他の荷重"), page, 2, 2, 354, 238);
    QWidget* figure = Figure(WallPicture::OtherLoads, other, 4, 16, 200, 218);
    Make("CheckBox9", other, 214, 20, 136, 20);
    Make("CheckBox3", other, 214, 20 + kRow, 136, 20);
    Make("CheckBox5", other, 214, 20 + 2 * kRow, 136, 20);
    Make("CheckBox6", other, 214, 20 + 3 * kRow, 136, 20);
    // A horizontal line load at a height above the crest (a fence, a guard fence): no
    // check box, an empty or zero P is no load.
    QLabel* crest = Text(QStringLiteral("⑤天端水平荷重"), other, 216, 24 + 4 * kRow, 132, 18);
    crest->setToolTip(QStringLiteral("天端から高さ h の位置に作用する水平線荷重(柵、防護柵)。空欄または0は荷重なし"));
    Text(QStringLiteral("P(kN/m)="), other, 222, 24 + 5 * kRow, 64, 20);
    Make(kCrestLoadP, other, 288, 24 + 5 * kRow, 58, 20);
    Text(QStringLiteral("h(m)="), other, 222, 24 + 6 * kRow, 64, 20);
    Make(kCrestLoadH, other, 288, 24 + 6 * kRow, 58, 20);
    namespace dc = design_conditions;
    Make(dc::kGroundLevelLabel, figure, 2, 150, 64, 13);
    Make(dc::kH0Label, figure, 40, 172, 20, 13);
    Make(dc::kVirtualGroundLabel, figure, 2, 192, 90, 13);
    Make(dc::kH1Label, figure, 176, 160, 20, 13);
    Make(dc::kH2Label, figure, 42, 50, 20, 13);
    Make(dc::kH3Label, figure, 114, 62, 20, 13);

    QGroupBox* passive = Group(QStringLiteral("①受働土圧"), page, 2, 242, 176, 44);
    Labeled("Edit54", passive, 0, 18, 112, 56);
    QGroupBox* water = Group(QStringLiteral("②水圧(浮力)"), page, 180, 242, 176, 86);
    Labeled("Edit62", water, 0, 16, 108, 60);
    Labeled("ComboBox8", water, 0, 16 + kRow, 108, 60);
    Make("CheckBox2", water, 8, 16 + 2 * kRow, 164, 20);
    QGroupBox* wind = Group(QStringLiteral("③風荷重"), page, 2, 288, 176, 64);
    Labeled("ComboBox3", wind, 0, 16, 118, 52);
    Labeled("ComboBox2", wind, 0, 16 + kRow, 118, 52);
    QGroupBox* collision = Group(QStringLiteral("④衝突荷重"), page, 180, 330, 176, 84);
    Labeled("ComboBox9", collision, 0, 16, 108, 60);
    Labeled("ComboBox4", collision, 0, 16 + kRow - 1, 108, 60);
    Labeled("Edit63", collision, 0, 16 + 2 * kRow - 2, 108, 60);
    return page;
}

// The engineer's own values: per override and design case a check box, its box and the
// value the method derives beside it, for comparison. A cleared check box empties the
// box (no override) and remembers the text for when it is checked again; a check box
// checked on an empty box starts from the derived value.
QWidget* DesignConditionsWindow::BuildUserValuesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetUser"));
    userPage_ = page;
    QLabel* note = Text(QStringLiteral("チェックした値が導出値に代わります（右は導出値）"), page, 4, 2, 350, 16);
    note->setStyleSheet(QStringLiteral("color: #404040;"));
    constexpr int kCaptionWidth = 118;
    constexpr int kColumn = 118;
    Text(QStringLiteral("常時"), page, kCaptionWidth + 20, 20, 60, 16);
    Text(QStringLiteral("地震時"), page, kCaptionWidth + kColumn + 20, 20, 60, 16);
    QFont small = font();
    small.setPixelSize(10);
    int y = 38;
    for (std::size_t i = 0; i < kUserValueCount; ++i) {
        const auto v = static_cast<UserValue>(i);
        const UserValueDef& d = DefOf(v);
        QString caption = ToQString(d.Caption);
        if (!d.Unit.empty()) caption += QStringLiteral("(") + ToQString(d.Unit) + QStringLiteral(")");
        QLabel* label = Text(caption, page, 2, y, kCaptionWidth, 20);
        label->setFont(small);
        for (int c = 0; c < 2; ++c) {
            const std::string_view name = c == 1 ? d.Seismic : d.Ordinary;
            if (name.empty()) continue;
            const int x = kCaptionWidth + c * kColumn;
            auto* on = new QCheckBox(page);
            on->setObjectName(ToQString(name) + QStringLiteral("_on"));
            on->setGeometry(x, y, 18, 20);
            Make(name, page, x + 18, y, 50, 20);
            QLabel* derived = Text(QString(), page, x + 70, y, 46, 20);
            derived->setObjectName(ToQString(name) + QStringLiteral("_derived"));
            derived->setFont(small);
            derived->setStyleSheet(QStringLiteral("color: #606060;"));
            userRows_.push_back({std::string(name), on, derived, v, c, {}});
            const std::size_t row = userRows_.size() - 1;
            connect(on, &QCheckBox::toggled, this, [this, row](bool checked) {
                if (syncing_) return;
                UserValueRow& r = userRows_[row];
                const std::string now = form_.Controls().Text(r.Name);
                if (!checked) {
                    if (!now.empty()) r.Last = now;
                    Apply([&] { form_.SetText(r.Name, ""); });
                } else if (now.empty()) {
                    const QString shown = r.Derived->text();
                    const QString start = !r.Last.empty()  ? QString::fromStdString(r.Last)
                                          : shown.isEmpty() || shown == QStringLiteral("－") ? QStringLiteral("0")
                                                                                                : shown;
                    const std::string text = start.toStdString();
                    Apply([&] { form_.SetText(r.Name, text); });
                }
            });
        }
        y += 30;
    }
    // The fixed slip angle of the whole wall, also for the stem sections on request.
    Make(kUserOmegaStems, page, 0, 0, 0, 0)->hide();
    // The soil table's kind of backfill: set by the headless program and kept in the file;
    // the window has no choice of it yet.
    Make(kBackfillSoil, page, 0, 0, 0, 0)->hide();
    // The design standard kept in the file: read and written, not shown yet.
    Make(kStandardProfile, page, 0, 0, 0, 0)->hide();
    Make(kStandardInputs, page, 0, 0, 0, 0)->hide();
    omegaStems_ = new QCheckBox(QStringLiteral("指定のすべり角をたて壁の各断面にも用いる"), page);
    omegaStems_->setObjectName(QStringLiteral("UserOmegaStems_on"));
    omegaStems_->setGeometry(4, y, 340, 20);
    connect(omegaStems_, &QCheckBox::toggled, this, [this](bool checked) {
        if (syncing_) return;
        Apply([&] { form_.SetText(kUserOmegaStems, checked ? "TRUE" : ""); });
    });
    // The circular slip of wall and ground; its required factors are the rows above, the
    // region of the centres searched beside it (empty: the wall ground's own).
    const int slipRow = y + 22;
    Make(kCheckSlip, page, 4, slipRow, 128, 20);
    QLabel* centres = Text(QStringLiteral("中心x"), page, 134, slipRow, 30, 20);
    centres->setFont(small);
    const int boxX[] = {164, 210, 256, 302};
    for (std::size_t i = 0; i < kSlipRegionBoxes.size(); ++i) {
        QWidget* box = Make(kSlipRegionBoxes[i].Name, page, boxX[i], slipRow, 34, 20);
        box->setToolTip(ToQString(kSlipRegionBoxes[i].Caption) + QStringLiteral("(m) 空欄は既定の範囲"));
        if (i % 2 == 0) Text(QStringLiteral("～"), page, boxX[i] + 34, slipRow, 12, 20)->setFont(small);
    }
    Text(QStringLiteral("y"), page, 246, slipRow, 10, 20)->setFont(small);
    SyncUserValueChecks();
    return page;
}

void DesignConditionsWindow::SyncUserValueChecks() {
    const bool was = syncing_;
    syncing_ = true;
    for (UserValueRow& r : userRows_) r.On->setChecked(!form_.Controls().Text(r.Name).empty());
    if (omegaStems_) omegaStems_->setChecked(form_.Controls().Text(kUserOmegaStems) == "TRUE");
    syncing_ = was;
}

void DesignConditionsWindow::SetDerivedValues(std::function<DerivedValues()> provider) {
    derived_ = std::move(provider);
}

void DesignConditionsWindow::ShowDerivedValues() {
    if (!derived_) return;
    const DerivedValues values = derived_();
    for (UserValueRow& r : userRows_) {
        const auto& x = values[static_cast<std::size_t>(r.Value)][static_cast<std::size_t>(r.Case)];
        r.Derived->setText(x ? QString::number(*x, 'g', 4) : QStringLiteral("－"));
    }
}

QWidget* DesignConditionsWindow::BuildSeismicPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet7"));
    controls_["TabSheet7"] = page;
    QGroupBox* coefficient = Group(QStringLiteral("設計水平震度"), page, 2, 2, 354, 412);
    Labeled("ComboBox5", coefficient, 2, 18, 40, 58);
    Labeled("ComboBox6", coefficient, 102, 18, 62, 58);
    Labeled("Edit61", coefficient, 224, 18, 64, 56);

    auto* notebook = new QTabWidget(coefficient);
    notebook->setObjectName(QStringLiteral("PageControl1"));
    notebook->setGeometry(4, 44, 346, 364);
    controls_["PageControl1"] = notebook;
    const std::vector<std::string>& captions = form_.Controls().Items("PageControl1");

    auto* standard = new QWidget;
    standard->setObjectName(QStringLiteral("TabSheet8"));
    QGroupBox* table = Group(QStringLiteral("参表1-2：標準値（Kho）"), standard, 2, 2, 336, 86);
    Make("StringGrid1", table, 6, 18, 158, 61);
    QGroupBox* ground = Group(QStringLiteral("地盤種別判定"), standard, 2, 90, 336, 240);
    QGroupBox* layers = Group(QStringLiteral("地層区分"), ground, 4, 16, 170, 140);
    Make("StringGrid2", layers, 6, 18, 158, 118);
    QGroupBox* types = Group(QStringLiteral("表1-9：地盤種別"), ground, 178, 16, 154, 100);
    Make("StringGrid3", types, 2, 18, 150, 80);
    Make("SpeedButton4", ground, 178, 122, 154, 26);
    Make("Edit53", ground, 178, 152, 154, 20);
    notebook->addTab(standard, ToQString(captions[0]));

    auto* regional = new QWidget;
    regional->setObjectName(QStringLiteral("TabSheet9"));
    QGroupBox* initials = Group(QStringLiteral("県名頭文字"), regional, 2, 2, 128, 326);
    int i = 0;
    for (const RegionButton& b : RegionButtons()) {
        Make(b.Control, initials, 6 + (i % 4) * 30, 18 + (i / 4) * 30, 28, 28);
        ++i;
    }
    QGroupBox* zones = Group(QStringLiteral("対象地域"), regional, 132, 2, 90, 326);
    Make("ListBox1", zones, 4, 18, 82, 302);
    QGroupBox* areas = Group(QStringLiteral("対象地域一覧"), regional, 224, 2, 114, 326);
    Make("ListBox2", areas, 4, 18, 106, 302);
    notebook->addTab(regional, ToQString(captions[1]));
    return page;
}

// ---- From the widgets to the form ---------------------------------------------------------

void DesignConditionsWindow::Connect(const std::string& name, QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            Apply([&] { form_.SetText(name, FromQString(text)); });
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, name](const QString& text) {
            if (syncing_) return;
            Apply([&] { form_.SetText(name, FromQString(text)); });
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, [this, name](bool checked) {
            Apply([&] { form_.SetChecked(name, checked); });
        });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        connect(tabs, &QTabWidget::currentChanged, this, [this, name](int index) {
            if (syncing_ || index < 0) return;
            Apply([&] { form_.SetIndex(name, index); });
        });
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        connect(bar, &QTabBar::currentChanged, this, [this, name](int index) {
            if (syncing_ || index < 0) return;
            Apply([&] { form_.SetIndex(name, index); });
        });
    } else if (auto* grid = qobject_cast<QTableWidget*>(widget)) {
        connect(grid, &QTableWidget::cellClicked, this, [this, name](int row, int column) {
            Apply([&] { form_.ClickCell(name, row, column); });
        });
        connect(grid, &QTableWidget::itemChanged, this, [this, name](QTableWidgetItem* item) {
            if (syncing_) return;
            Apply([&] { form_.SetCell(name, item->row(), item->column(), FromQString(item->text())); });
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // A click on an item acts even when the item was selected already.
        connect(list, &QListWidget::itemClicked, this, [this, name, list](QListWidgetItem* item) {
            const int row = list->row(item);
            Apply([&] { form_.SetIndex(name, row); });
        });
        connect(list, &QListWidget::currentRowChanged, this, [this, name](int row) {
            if (syncing_ || row < 0 || row == form_.Controls().Index(name)) return;
            Apply([&] { form_.SetIndex(name, row); });
        });
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this, [this, name] {
            if (name == "SpeedButton1") {
                emit StartCalculationRequested();
            } else if (name == "SpeedButton2" || name == "SpeedButton3") {
                // The helper window opens over the load panel, just inside its frame.
                const int inset = name == "SpeedButton2" ? 4 : 70;
                const QPoint at = frameGeometry().topLeft() +
                                  QPoint(inset + loadPanel_->x(), 22 + loadPanel_->y());
                if (name == "SpeedButton2") emit SoilConstantsRequested(at);
                else emit AllowableStressRequested(at);
            } else {
                Apply([&] { form_.ClickButton(name); });
            }
        });
    } else if (radioGroups_.count(name) != 0) {
        connect(radioGroups_[name], &QButtonGroup::idClicked, this, [this, name](int id) {
            Apply([&] { form_.SetIndex(name, id); });
        });
    }
}

void DesignConditionsWindow::Apply(const std::function<void()>& change) {
    if (syncing_) return;
    const ControlStore before = form_.Controls();
    QString failure;
    try {
        change();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    NoteReactions(before, sender());
    SyncFromModel();
    if (!failure.isEmpty()) emit ConversionFailed(failure);
}

bool DesignConditionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        QString name = watched->objectName();
        if (name.endsWith(QStringLiteral("_edit"))) name.chop(5);
        if (controls_.count(FromQString(name)) != 0) CheckLeftBox(FromQString(name));
    }
    // The keypad only on request (KeypadCallOf); the ground diagram at every click.
    const std::optional<KeypadCall> call = KeypadCallOf(*event);
    if (call) {
        QString name = watched->objectName();
        if (name.endsWith(QStringLiteral("_edit"))) name.chop(5);  // a combo box's edit line
        const std::string box = FromQString(name);
        if (controls_.count(box) != 0 && OpensKeypad(box)) {
            emit KeypadRequested(name, *call == KeypadCall::Request);
            if (event->type() == QEvent::MouseButtonPress && ShowsGroundDiagram(box))
                emit GroundDiagramRequested(name);
            // F4 would also open a combo box's list.
            if (event->type() == QEvent::KeyPress) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- From the form to the widgets ----------------------------------------------------------

void DesignConditionsWindow::SyncFromModel() {
    syncing_ = true;
    setWindowTitle(ToQString(form_.Caption()));
    for (const auto& [name, widget] : controls_) SyncControl(name, widget);
    syncing_ = false;
    SyncStandard();
    SyncUserValueChecks();
    SyncBoxNotes();

    if (form_.FigureRedraws() != seenFigureRedraws_) {
        seenFigureRedraws_ = form_.FigureRedraws();
        for (const auto& [name, figure] : figures_) figure->UpdateFigure();
        emit FiguresChanged();
    }
    if (form_.PreviewMenuUpdates() != seenPreviewMenuUpdates_) {
        seenPreviewMenuUpdates_ = form_.PreviewMenuUpdates();
        emit PreviewMenuChanged();
    }
    emit Synced();
}

void DesignConditionsWindow::SyncControl(const std::string& name, QWidget* widget) {
    const ControlStore& store = form_.Controls();
    const ControlState& state = store.State(name);
    const QSignalBlocker block(widget);
    const QColor background = ToQColor(state.Background, palette());
    if (widget->isEnabled() != state.Enabled) widget->setEnabled(state.Enabled);
    const QString hint = ToQString(state.Hint);
    if (!hint.isEmpty() && widget->toolTip() != hint) widget->setToolTip(hint);

    switch (state.Kind) {
    case ControlKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text = ToQString(state.Text);
        if (edit->text() != text) edit->setText(text);
        SetBase(edit, background);
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget);
        const QStringList items = ToStringList(state.Items);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown.append(combo->itemText(i));
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        const QString text = ToQString(state.Text);
        const int index = combo->findText(text, Qt::MatchExactly);
        if (combo->currentIndex() != index) combo->setCurrentIndex(index);
        if (combo->currentText() != text) combo->setEditText(text);
        SetBase(combo, background);
        SetBase(combo->lineEdit(), background);
        break;
    }
    case ControlKind::CheckBox: {
        auto* check = static_cast<QCheckBox*>(widget);
        if (check->isChecked() != state.Checked) check->setChecked(state.Checked);
        SetTextColour(check, ToQColor(state.FontColour, palette()));
        break;
    }
    case ControlKind::RadioGroup: {
        QButtonGroup* buttons = radioGroups_.at(name);
        const QSignalBlocker blockGroup(buttons);
        QAbstractButton* chosen = buttons->button(state.ItemIndex);
        if (chosen == nullptr) {
            if (buttons->checkedButton() != nullptr) {
                buttons->setExclusive(false);
                buttons->checkedButton()->setChecked(false);
                buttons->setExclusive(true);
            }
        } else if (!chosen->isChecked()) {
            chosen->setChecked(true);
        }
        break;
    }
    case ControlKind::PageControl: {
        auto* tabs = static_cast<QTabWidget*>(widget);
        if (name == "PageControl3") {
            // The seismic page is shown only for the seismic case.
            QWidget* seismic = controls_.at("TabSheet7");
            const int at = tabs->indexOf(seismic);
            if (tabs->isTabVisible(at) != store.Visible("TabSheet7"))
                tabs->setTabVisible(at, store.Visible("TabSheet7"));
        }
        if (state.ItemIndex >= 0 && tabs->currentIndex() != state.ItemIndex)
            tabs->setCurrentIndex(state.ItemIndex);
        break;
    }
    case ControlKind::TabControl: {
        auto* bar = static_cast<QTabBar*>(widget);
        if (state.ItemIndex >= 0 && bar->currentIndex() != state.ItemIndex)
            bar->setCurrentIndex(state.ItemIndex);
        break;
    }
    case ControlKind::TabSheet:
        break;  // shown or hidden by its notebook
    case ControlKind::StringGrid: {
        auto* grid = static_cast<QTableWidget*>(widget);
        const int rows = static_cast<int>(state.Cells.size());
        const int columns = rows == 0 ? 0 : static_cast<int>(state.Cells[0].size());
        if (grid->rowCount() != rows) grid->setRowCount(rows);
        if (grid->columnCount() != columns) grid->setColumnCount(columns);
        for (int c = 0; c < static_cast<int>(state.ColumnWidths.size()) && c < columns; ++c)
            if (grid->columnWidth(c) != state.ColumnWidths[static_cast<std::size_t>(c)])
                grid->setColumnWidth(c, state.ColumnWidths[static_cast<std::size_t>(c)]);
        const QColor fixed = palette().color(QPalette::Button);
        for (int r = 0; r < rows; ++r) {
            const auto& cells = state.Cells[static_cast<std::size_t>(r)];
            for (int c = 0; c < columns && c < static_cast<int>(cells.size()); ++c) {
                QTableWidgetItem* item = grid->item(r, c);
                if (item == nullptr) {
                    item = new QTableWidgetItem;
                    // The header row and the first column are fixed cells.
                    if (r == 0 || c == 0) {
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                        item->setBackground(fixed);
                    }
                    grid->setItem(r, c, item);
                }
                const QString text = ToQString(cells[static_cast<std::size_t>(c)]);
                if (item->text() != text) item->setText(text);
            }
        }
        SetBase(grid, background);
        break;
    }
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget);
        const QStringList items = ToStringList(state.Items);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown.append(list->item(i)->text());
        if (shown != items) {
            list->clear();
            list->addItems(items);
        }
        if (list->currentRow() != state.ItemIndex) list->setCurrentRow(state.ItemIndex);
        SetBase(list, background);
        break;
    }
    case ControlKind::Label: {
        auto* label = static_cast<QLabel*>(widget);
        const QString text = ToQString(state.Caption);
        if (label->text() != text) label->setText(text);
        // Hidden and shown within its page: not visible while the page itself is hidden.
        if (label->isHidden() == state.Visible) label->setHidden(!state.Visible);
        break;
    }
    case ControlKind::Button: {
        auto* button = static_cast<QPushButton*>(widget);
        const QString text = ToQString(state.Caption);
        if (button->text() != text) button->setText(text);
        break;
    }
    }
}

}  // namespace stelvar::ui
