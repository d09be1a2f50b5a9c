/*
 * Turns the program's messages, questions and file-name requests into modal Qt dialogs, each owned
 * by the window the person works in. A FocusHistory event filter, installed once on the
 * application by WatchDialogOwners, records each window as it is activated. When a modal dialog is
 * showing, it also schedules that dialog back to the front. DialogOwner tries the active window,
 * then that history, then the fallback's window. Every QtDialogs box and QtFileNames dialog takes
 * its parent from DialogOwner and runs with exec, and a position set by PlaceNextAt moves only the
 * next box.
 */
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "ui/qt_text.h"

namespace stelvar::ui {
namespace {

// Every CR becomes LF, so a CR LF pair gives two line breaks and an empty line between the texts.
QString BoxText(std::string_view text) {
    QString s = ToQString(text);
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Whether `w` is `ancestor` or one of its windows or child windows.
bool WithinWindow(const QWidget* w, const QWidget* ancestor) {
    // Walks up the parent chain, which for a dialog leads on to the window that owns it; a null
    // `w` gives false.
    for (; w != nullptr; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

// The windows that had the focus, most recent last.
class FocusHistory final : public QObject {
public:
    using QObject::QObject;

    // Newest first: the last remembered window that still exists and is visible; null when all are
    // gone or hidden.
    QWidget* LastShowing() const {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (*it && (*it)->isVisible()) return it->data();
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Always returns false so the activation still reaches its window; popups and tool tips
        // are left out of the history.
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
        Remember(w);
        KeepModalInFront(w);
        return false;
    }

private:
    void Remember(QWidget* w) {
        // Drops entries whose window was destroyed and any earlier entry for `w`, so each window
        // appears once and `w` becomes the newest.
        windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                      [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; }),
                       windows_.end());
        windows_.emplace_back(w);
        // Holds at most 32 windows: the 33rd push drops the oldest.
        if (windows_.size() > 32) windows_.erase(windows_.begin());
    }

    // The window manager gives the focus to the window clicked, and may raise it, even
    // when a modal dialog blocks it: the dialog is brought back in front of it.
    static void KeepModalInFront(QWidget* activated) {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing to do without a showing modal dialog, or when the activated window is that
        // dialog or lies inside it.
        if (modal == nullptr || !modal->isVisible() || WithinWindow(activated, modal)) return;
        QPointer<QWidget> dialog(modal);
        // Deferred to a later turn of the event loop so it runs after the activation has been
        // handled; the QPointer and the recheck skip a dialog that closed or stopped being the
        // modal one meanwhile, and the call is dropped if `modal` is deleted first.
        QTimer::singleShot(0, modal, [dialog] {
            if (!dialog || !dialog->isVisible() || QApplication::activeModalWidget() != dialog) return;
            dialog->raise();
            dialog->activateWindow();
        });
    }

    std::vector<QPointer<QWidget>> windows_;
};

// Owned by the application object; the destroyed connection resets it to null so WatchDialogOwners
// can install a new one.
FocusHistory* g_history = nullptr;

}  // namespace

void WatchDialogOwners() {
    // Does nothing before a QCoreApplication exists or once the filter is installed.
    if (g_history != nullptr || QCoreApplication::instance() == nullptr) return;
    g_history = new FocusHistory(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_history);
    QObject::connect(g_history, &QObject::destroyed, [] { g_history = nullptr; });
}

QWidget* DialogOwner(QWidget* fallback) {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (g_history != nullptr)
        if (QWidget* last = g_history->LastShowing()) return last;
    // With no fallback the dialog has no owner.
    return fallback ? fallback->window() : nullptr;
}

void QtDialogs::Message(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Stelvar"), BoxText(text), QMessageBox::Ok,
                    DialogOwner(parent_));
    // std::exchange clears the position as it reads it, so only this box is moved and later boxes
    // are centred again.
    if (nextPosition_) box.move(*std::exchange(nextPosition_, std::nullopt));
    box.exec();
}

bool QtDialogs::Confirm(std::string_view text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Stelvar"), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, DialogOwner(parent_));
    box.setDefaultButton(QMessageBox::Yes);
    if (nextPosition_) box.move(*std::exchange(nextPosition_, std::nullopt));
    // Any result but Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

Dialogs::Choice QtDialogs::Choose(std::string_view text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Stelvar"), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogOwner(parent_));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    if (nextPosition_) box.move(*std::exchange(nextPosition_, std::nullopt));
    // Escape gives Cancel, and any result other than Yes or No falls to Cancel as well.
    switch (box.exec()) {
    case QMessageBox::Yes: return Choice::Yes;
    case QMessageBox::No: return Choice::No;
    default: return Choice::Cancel;
    }
}

void QtDialogs::Info(std::string_view text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Stelvar"), BoxText(text),
                    QMessageBox::Ok, DialogOwner(parent_));
    if (nextPosition_) box.move(*std::exchange(nextPosition_, std::nullopt));
    box.exec();
}

namespace {

// Shared by the open and save dialogs: the .dat filter, the start folder, and the "dat" suffix
// added to a name typed without one, so "wall" is returned as "wall.dat".
std::optional<std::filesystem::path> AskFileName(QWidget* parent, const std::filesystem::path& folder,
                                                 QFileDialog::AcceptMode mode) {
    QFileDialog dialog(DialogOwner(parent), QString(), ToQString(folder.string()),
                       QStringLiteral("dat (*.dat)"));
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    // Opening accepts only an existing file; saving accepts a new name too.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Cancel, or an accepted dialog with nothing selected, gives nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(FromQString(dialog.selectedFiles().front()));
}

}  // namespace

std::optional<std::filesystem::path> QtFileNames::OpenFileName(const std::filesystem::path& folder) {
    return AskFileName(parent_, folder, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtFileNames::OpenProfileName(const std::filesystem::path& folder) {
    // No default suffix here: the chosen name is returned as picked.
    QFileDialog dialog(DialogOwner(parent_), QStringLiteral("設計基準の読込"), ToQString(folder.string()),
                       QStringLiteral("設計基準 (*.json)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(FromQString(dialog.selectedFiles().front()));
}

std::optional<std::filesystem::path> QtFileNames::SaveFileName(const std::filesystem::path& folder) {
    return AskFileName(parent_, folder, QFileDialog::AcceptSave);
}

std::optional<std::filesystem::path> QtFileNames::FolderName(const std::filesystem::path& folder) {
    QFileDialog dialog(DialogOwner(parent_), QStringLiteral("出力先フォルダ"), ToQString(folder.string()));
    // Directory mode with ShowDirsOnly lists folders only; the chosen folder comes back as the
    // first selected file.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(FromQString(dialog.selectedFiles().front()));
}

}  // namespace stelvar::ui
