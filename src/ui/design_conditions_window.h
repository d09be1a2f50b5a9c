#pragma once
// The design-conditions window: one widget per control of the design-conditions form,
// named after the control. The widgets only mirror the form: a change the user makes is
// handed to the form's setters (which run the window's reactions), and then every
// widget is brought back in line with the whole form by SyncFromModel.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "forms/design_conditions.h"
#include "run/derived_values.h"
#include "run/standard_choice.h"
#include "ui/wall_figure.h"

class QButtonGroup;
class QGroupBox;
class QLabel;

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;

namespace stelvar::ui {

class DesignConditionsWindow : public QWidget {
    Q_OBJECT

public:
    // The form is not owned; it outlives the window.
    explicit DesignConditionsWindow(DesignConditionsForm& form, QWidget* parent = nullptr);

    DesignConditionsForm& Form() { return form_; }

    // "６．設計基準": the standard chosen and the inputs it asks for. The choice is kept in
    // the form (StandardProfile, StandardInputs), so that it is saved, undone and loaded
    // with the conditions; the widgets mirror it.
    const StandardChoice& Standard() const { return standard_; }
    // A profile of the engineer's own, added to the choice and chosen.
    void ChooseProfile(const standards::Profile& profile);
    QComboBox* StandardBox() const { return standardBox_; }
    QLineEdit* RegionalFactorBox() const { return regionalFactorBox_; }
    QComboBox* GroundClassBox() const { return groundClassBox_; }
    QComboBox* SeismicZoneBox() const { return seismicZoneBox_; }

    // Brings every widget in line with the form (texts, items, selections, check marks,
    // enabled state, colours, visible pages and labels, the caption) without feeding
    // anything back into the form. Call it after changing the form from outside (a
    // loaded file, a helper window writing into a box).
    void SyncFromModel();

    // The widget of a control, or nullptr for a name the window does not show.
    QWidget* Control(std::string_view name) const;

    // A wall picture ("Image2" gravity page, "Image4" leaning page, "Image6" shear key,
    // "Image8" backfill shape, "Image5" other loads); nullptr for another name.
    WallFigureWidget* FigureArea(std::string_view image) const;

    // Where the page "(5)指定値" gets the derived values it shows beside each box; asked
    // each time the page is shown.
    void SetDerivedValues(std::function<DerivedValues()> provider);

    // The range check of a box, made when it is left: the run's message for its text, or
    // empty. A box with a fault has a red frame and the message as its tooltip.
    QString FieldFault(std::string_view name) const;
    // SyncFromModel after another window wrote into the form (適用 of the allowable
    // stresses, a row of the soil tables, the base set to its widths' sum): the boxes that
    // changed since `before` are lit for a moment and named in the status bar after `what`.
    void SyncNotingChanges(const ControlStore& before, const QString& what);
    // Whether a box is lit for a moment because a reaction to another input changed it.
    bool Highlighted(std::string_view name) const { return highlighted_.count(name) != 0; }

signals:
    // The window shows its form as it now stands: after every edit, 適用, loaded file
    // or keypad entry.
    void Synced();
    // "計算開始" was clicked.
    void StartCalculationRequested();
    // "基礎地盤定数" / "許容応力度": the top-left corner, in screen coordinates, where the
    // soil-constants or allowable-stress window is to be shown.
    void SoilConstantsRequested(QPoint topLeft);
    void AllowableStressRequested(QPoint topLeft);
    // An input box calls for the numeric keypad: `asked` for a double-click or F4,
    // else a click or the focus arriving (KeypadCallOf). A click on a soil or ground box
    // also asks for the ground-constant diagram.
    void KeypadRequested(const QString& box, bool asked);
    void GroundDiagramRequested(const QString& box);
    // The options the wall figures and the main window's report-preview menu depend on
    // have changed.
    void FiguresChanged();
    void PreviewMenuChanged();
    // A reaction stopped because a box holds no number; the window keeps its contents.
    void ConversionFailed(const QString& message);
    // A line for the status bar: a box's range fault when it is left (fault), or what a
    // reaction changed in other boxes, from what to what.
    void StatusNote(const QString& text, bool fault);
    // "ファイルから読み込む..." of the standard's choice: a profile file is to be read.
    void StandardFileRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a change of the form, then mirrors the form and announces repaints.
    void Apply(const std::function<void()>& change);

    // Widget creation by control kind, placed at the given geometry in parent.
    QWidget* Make(std::string_view name, QWidget* parent, int x, int y, int w, int h,
                  bool horizontal = false);
    // An input box with a text to its left.
    QWidget* Labeled(std::string_view name, QWidget* parent, int x, int y, int labelWidth,
                     int boxWidth, const QString& label = {});
    QGroupBox* Group(const QString& title, QWidget* parent, int x, int y, int w, int h);
    QLabel* Text(const QString& text, QWidget* parent, int x, int y, int w, int h);
    QWidget* Figure(WallPicture picture, QWidget* parent, int x, int y, int w, int h);

    void BuildLeftPanel();
    void BuildRightColumn();
    void BuildLoadPages();
    QWidget* BuildSelfWeightPage();
    QWidget* BuildBackfillPage();
    QWidget* BuildOtherLoadsPage();
    QWidget* BuildSeismicPage();
    QWidget* BuildUserValuesPage();
    void BuildStandardRow();
    // The standard's widgets as the choice stands (entries, selection, texts, enabled).
    void SyncStandard();
    // A change of the standard's choice by the user, kept in the form.
    void ChangeStandard(const std::function<void()>& change);
    // The page's check boxes follow their boxes; its derived values are asked anew.
    void SyncUserValueChecks();
    void ShowDerivedValues();
    void Connect(const std::string& name, QWidget* widget);

    void SyncControl(const std::string& name, QWidget* widget);
    // design_conditions_notes.cpp: the checks of a box as it is left, the range tooltips
    // and the boxes a reaction changed.
    void CheckLeftBox(const std::string& name);
    void SyncBoxNotes();
    void NoteReactions(const ControlStore& before, const QObject* source, const QString& what = {});
    bool IsBox(const QWidget* widget) const;

    DesignConditionsForm& form_;
    StandardChoice standard_;
    QComboBox* standardBox_ = nullptr;
    QLineEdit* regionalFactorBox_ = nullptr;
    QComboBox* groundClassBox_ = nullptr;
    QComboBox* seismicZoneBox_ = nullptr;
    QWidget* loadPanel_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<std::string, QButtonGroup*, std::less<>> radioGroups_;
    std::map<std::string, WallFigureWidget*, std::less<>> figures_;
    int seenFigureRedraws_ = 0;
    int seenPreviewMenuUpdates_ = 0;
    bool syncing_ = false;

    struct UserValueRow {
        std::string Name;
        QCheckBox* On = nullptr;
        QLabel* Derived = nullptr;
        UserValue Value{};
        int Case = 0;
        std::string Last;  // the text a cleared check box puts back
    };
    std::vector<UserValueRow> userRows_;
    QCheckBox* omegaStems_ = nullptr;
    QWidget* userPage_ = nullptr;
    std::function<DerivedValues()> derived_;

    std::map<std::string, QString, std::less<>> faults_;
    // The fault the status bar shows, until it is cleared or replaced.
    QString shownFault_;
    std::set<std::string, std::less<>> highlighted_;
    QTimer* highlightTimer_ = nullptr;
};

}  // namespace stelvar::ui
