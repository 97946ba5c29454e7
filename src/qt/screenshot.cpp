// Grabbing the windows into PNG files, driving them as a user would.
#include "qt/screenshot.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "app/controls.h"
#include "qt/about_window.h"
#include "qt/bridge.h"
#include "qt/dialog_window.h"
#include "qt/gui_shell.h"
#include "qt/main_window.h"

namespace {

// Runs a local event loop for ms milliseconds, so pending layouts, paints and timers, among them
// the closer below, are handled before the next grab.
void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Strips a ".png" ending in any case and appends the suffix plus ".png". "shot.PNG" with "-tab1"
// gives "shot-tab1.png"; a path without the ending simply gains it.
QString Variant(const QString& path, const QString& suffix) {
    QString base = path;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        base.chop(4);
    }
    return base + suffix + QStringLiteral(".png");
}

}  // namespace

// Returns false if any image failed to save, but keeps going after a failure so the remaining
// windows are still grabbed.
bool WriteScreenshots(GuiShell& shell, const QString& path) {
    bool ok = true;
    int modalCount = 0;
    // Any modal window that opens (a message, the About window) is photographed and closed.
    QTimer closer;
    // The timer keeps firing inside the event loop of a modal exec, so it reaches modal windows
    // that block the code that opened them.
    closer.setInterval(300);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const QString name = dynamic_cast<AboutWindow*>(modal) != nullptr
                                     ? QStringLiteral("-about")
                                     : QStringLiteral("-modal%1").arg(++modalCount);
            // The save comes before "&& ok", so it is attempted even after an earlier failure.
            ok = modal->grab().save(Variant(path, name)) && ok;
            // Closing the modal ends its exec, which lets the code that opened it carry on.
            modal->close();
        }
    });
    closer.start();

    UiBridge& bridge = shell.Bridge();
    // A longer first wait lets the main window finish its first layout and paint.
    Settle(400);
    ok = shell.MainWindow()->grab().save(path) && ok;
    // Tabs 1 to 3 only; tab 0 is already in the main image saved above.
    for (int tab = 1; tab < 4; ++tab) {
        // Through the widget, as a click on the tab would do it.
        shell.MainWindow()->Tabs()->setCurrentIndex(tab);
        Settle(300);
        ok =
            shell.MainWindow()->grab().save(Variant(path, QStringLiteral("-tab%1").arg(tab))) && ok;
    }
    // The button is pressed only if the bridge holds a push button under that id; otherwise this
    // step is skipped.
    if (auto* hubButton = dynamic_cast<QPushButton*>(bridge.Widget(ctl::kHubButton))) {
        hubButton->click();
    }
    Settle(300);
    if (shell.HubWindow() != nullptr) {
        ok = shell.HubWindow()->grab().save(Variant(path, QStringLiteral("-hub"))) && ok;
    }
    // The hub window is closed before the strength window opens, so each grab shows one window on
    // its own.
    bridge.CloseRequest(kHubWindow);
    if (auto* strengthButton = dynamic_cast<QPushButton*>(bridge.Widget(ctl::kStrength))) {
        strengthButton->click();
    }
    Settle(300);
    if (shell.StrengthWindow() != nullptr) {
        ok = shell.StrengthWindow()->grab().save(Variant(path, QStringLiteral("-strength"))) && ok;
    }
    bridge.CloseRequest(kStrengthWindow);
    // The About window opens modally; the closer saves it as "-about" and closes it.
    bridge.MenuItem(kMenuAbout);
    Settle(100);
    return ok;
}
