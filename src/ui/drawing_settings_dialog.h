#pragma once
// "CAD図面の設定": the structure drawing's own choices (scale, foundation gravel, drain
// pipes, expansion joints). They are not design conditions: the file does not carry
// them, and they hold for the session.

#include <QDialog>

#include <functional>

#include "drawing/wall_sheet.h"
#include "forms/dialogs.h"

class QComboBox;
class QLineEdit;

namespace stelvar::ui {

class DrawingSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    // `accept` takes the checked choices on OK; a value out of its range is named through
    // `dialogs` and the dialog stays open.
    DrawingSettingsDialog(const drawing::DrawingOptions& options, Dialogs& dialogs,
                          std::function<void(const drawing::DrawingOptions&)> accept, QWidget* parent = nullptr);

    // "OK": reads, checks and hands over the choices, then closes.
    void Apply();

private:
    Dialogs& dialogs_;
    drawing::DrawingOptions options_;
    std::function<void(const drawing::DrawingOptions&)> accept_;
    QComboBox* scale_ = nullptr;
    QLineEdit* gravel_ = nullptr;
    QLineEdit* drains_ = nullptr;
    QLineEdit* joints_ = nullptr;
};

}  // namespace stelvar::ui
