// Qt's side of the platform port.
#include "qt/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "qt/about_window.h"
#include "qt/keyboard.h"
#include "qt/qt_text.h"

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}

Answer Ask(QWidget* owner, const std::string& title, const std::string& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
    QMessageBox box(QMessageBox::Question, ToQString(title), ToDisplayLines(text), buttons, owner);
    box.setEscapeButton(escape);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

}  // namespace

// Returns the window a dialog should belong to. The active modal widget comes first, so that a
// dialog opened from inside another dialog stacks above it. Next comes the active window, and last
// the window given to SetOwner. That can still be null before SetOwner is called, and then the
// dialog stands alone.
QWidget* QtPlatform::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return owner_;
}

// Every method that opens a window calls this first, so the beforeModal hook runs before anything
// new appears. It does nothing while no hook is set.
void QtPlatform::PrepareModal() {
    if (beforeModal) {
        beforeModal();
    }
}

void QtPlatform::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon,
                             const std::string& detail) {
    // The hook runs before Owner() is asked, so any repaint it causes is finished before the box
    // is built on top.
    PrepareModal();
    QMessageBox box(ToQtIcon(icon), ToQString(title), ToDisplayLines(text), QMessageBox::Ok,
                    Owner());
    // The reason stands in plain sight beneath the message, not behind a details button:
    // it is what the user needs to put the matter right.
    if (!detail.empty()) {
        // A reason may quote a file name, which must not be read as markup.
        box.setTextFormat(Qt::PlainText);
        // Plain text is only set when a detail is present; without one the box keeps Qt's default
        // text format.
        box.setInformativeText(ToDisplayLines(detail));
    }
    // Blocks until the user dismisses the box; with only an OK button the result carries nothing.
    box.exec();
}

Answer QtPlatform::AskYesNo(const std::string& title, const std::string& text) {
    PrepareModal();
    // No is the escape button, so Esc or closing the window counts as No. The line below folds any
    // other result into No, which keeps the answer to exactly Yes or No.
    const Answer answer =
        Ask(Owner(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == Answer::Yes ? Answer::Yes : Answer::No;
}

Answer QtPlatform::AskYesNoCancel(const std::string& title, const std::string& text) {
    PrepareModal();
    // Cancel is the escape button, so closing the box with Esc or the title bar counts as Cancel,
    // not as No.
    return Ask(Owner(), title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               QMessageBox::Cancel);
}

namespace {

// "Description (*.ext)|*.ext|…" as Qt's "Description (*.ext);;…": Qt reads the patterns
// from the descriptions.
QString QtFilter(const std::string& filter) {
    // Pieces alternate between description and pattern, and only the even-indexed descriptions are
    // kept. "Gear files (*.gr)|*.gr|All files (*.*)|*.*" splits into 4 pieces and becomes "Gear
    // files (*.gr);;All files (*.*)". An empty filter gives one empty piece and so an empty Qt
    // filter.
    const QStringList pieces = ToQString(filter).split(QLatin1Char('|'));
    QStringList descriptions;
    for (int i = 0; i < pieces.size(); i += 2) {
        descriptions << pieces[i];
    }
    return descriptions.join(QStringLiteral(";;"));
}

}  // namespace

std::string QtPlatform::AskOpenFile(const std::string& title, const std::string& filter,
                                    const std::string& startPath) {
    PrepareModal();
    // Qt returns an empty string when the dialog is cancelled, so callers get an empty std::string
    // for no choice.
    return ToUtf8(QFileDialog::getOpenFileName(Owner(), ToQString(title), ToQString(startPath),
                                               QtFilter(filter)));
}

std::string QtPlatform::AskSaveFile(const std::string& title, const std::string& filter,
                                    const std::string& suggestedName) {
    PrepareModal();
    // The suggested name goes in Qt's directory argument, which also presets the file name shown.
    return ToUtf8(QFileDialog::getSaveFileName(Owner(), ToQString(title), ToQString(suggestedName),
                                               QtFilter(filter)));
}

void QtPlatform::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

bool QtPlatform::OpenInViewer(const std::string& path) {
    // False when the system finds no application to open the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

int QtPlatform::DesktopHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The available geometry leaves out task bars and docks. The result is 0 when no primary
    // screen is known.
    return screen != nullptr ? screen->availableGeometry().height() : 0;
}

LocalDateTime QtPlatform::Now() {
    // Local time, not UTC; the fields are copied one by one into the port's own record.
    const QDateTime now = QDateTime::currentDateTime();
    LocalDateTime t;
    t.year = now.date().year();
    t.month = now.date().month();
    t.day = now.date().day();
    t.hour = now.time().hour();
    t.minute = now.time().minute();
    t.second = now.time().second();
    return t;
}

std::string QtPlatform::ProgramFolder() {
    const QString folder = QCoreApplication::applicationDirPath();
    // A trailing slash is added, so callers can append a file name directly; an empty string means
    // the folder is unknown.
    return folder.isEmpty() ? std::string() : ToUtf8(folder) + '/';
}

int QtPlatform::ShowPopupMenu(const std::vector<PopupItem>& items) {
    PrepareModal();
    QMenu menu(Owner());
    // One string is shared across all items and handed to PickMnemonic for each label in turn, so
    // each item's mnemonic is picked with the earlier ones known.
    QString taken;
    for (const PopupItem& item : items) {
        const QString label = ToQString(item.text);
        QAction* action = menu.addAction(WithMnemonic(label, PickMnemonic(label, taken)));
        // The item's id rides in the action's data and is read back once exec returns the chosen
        // action.
        action->setData(item.id);
    }
    // A menu opened from the keyboard opens below the focused button, not at a mouse pointer
    // that may be anywhere on the screen.
    QPoint at = QCursor::pos();
    if (const QWidget* focus = QApplication::focusWidget();
        focus != nullptr && !focus->rect().contains(focus->mapFromGlobal(at))) {
        // The menu is anchored at the focused widget's lower left corner. A button 30 px tall
        // whose top left lies at global (100, 200) opens the menu at (100, 230).
        at = focus->mapToGlobal(QPoint(0, focus->height()));
    }
    const QAction* chosen = menu.exec(at);
    // -1 when the menu was dismissed without a choice.
    return chosen != nullptr ? chosen->data().toInt() : -1;
}

void QtPlatform::ShowAbout(const AboutContent& content) {
    PrepareModal();
    // Unlike the other dialogs, the About window prefers the main window set by SetOwner, and only
    // falls back to Owner() before that exists.
    ExecAboutWindow(content, owner_ != nullptr ? owner_ : Owner());
}
