// Building a small window from its controls and sizing it to its rows; the strength window's
// verdict and report beside them.
#include "qt/dialog_window.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QResizeEvent>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <vector>

#include "qt/bridge.h"
#include "qt/control_widgets.h"
#include "qt/form_layout.h"
#include "qt/keyboard.h"
#include "qt/qt_text.h"

namespace {

// The controls shown beside the rows rather than in them.
bool IsSideControl(int id) {
    return id == ctl::kStrengthStatus || id == ctl::kStrengthReport;
}

}  // namespace

DialogWindow::DialogWindow(const AppState& state, UiBridge& bridge, int window,
                           const LayoutMetrics& metrics, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      bridge_(bridge),
      window_(window),
      metrics_(metrics) {
    std::vector<FormEntry> entries;
    double widestLabel = 0.0;
    const QFontMetricsF fm(font());
    for (const auto& [id, control] : state.ui.controls) {
        if (control.window != window) {
            continue;
        }
        QWidget* widget = CreateControlWidget(control, this);
        if (widget == nullptr) {
            continue;
        }
        bridge_.Register(control, widget);
        if (IsSideControl(id)) {
            if (control.kind == ControlKind::Report) {
                report_ = widget;
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                // The verdict: one centred line in a frame, coloured by the core.
                verdict_ = label;
                verdict_->setAlignment(Qt::AlignCenter);
                verdict_->setFrameShape(QFrame::Box);
            }
            continue;
        }
        QLabel* rowLabel = nullptr;
        if (!control.rowLabel.empty()) {
            rowLabel = new QLabel(ToQString(control.rowLabel), this);
            widestLabel = std::max(widestLabel, fm.horizontalAdvance(rowLabel->text()));
        }
        if (control.slot == Slot::Label) {
            widestLabel = std::max(widestLabel, fm.horizontalAdvance(ToQString(control.text)));
        }
        entries.push_back({&control, widget, rowLabel});
    }

    // The label column follows this window's own labels; rows and fields keep the main
    // window's sizes.
    metrics_.labelW = static_cast<int>(std::ceil(widestLabel)) + 22;
    const int height = PlaceFormRows(entries, metrics_, 10) + 6;
    formWidth_ = FormWidth(metrics_) + 6;
    if (report_ == nullptr) {
        setFixedSize(formWidth_, height);
    } else {
        // The report reads best about 80 characters wide; the window may grow and shrink.
        setMinimumSize(formWidth_ + 320, std::max(height, 360));
        const int reportWidth = QFontMetricsF(ReportFont()).horizontalAdvance(QString(82, 'M'));
        resize(formWidth_ + std::max(460, static_cast<int>(reportWidth)) + 30,
               std::max(height, 560));
        PlaceSide();
    }
    std::vector<KeyboardEntry> keyboard;
    for (const FormEntry& e : entries) {
        keyboard.push_back({e.control, e.widget});
    }
    ArrangeKeyboard(this, keyboard, report_);
    for (const FormEntry& e : entries) {
        FitButtonText(e.widget);
    }

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { bridge_.MenuItem(kMenuUserGuide); });
}

void DialogWindow::PlaceSide() {
    if (report_ == nullptr) {
        return;
    }
    const int left = formWidth_;
    const int width = std::max(10, this->width() - left - 10);
    int top = 10;
    if (verdict_ != nullptr) {
        const int verdictHeight = metrics_.rowH + 6;
        verdict_->setGeometry(left, top, width, verdictHeight);
        top += verdictHeight + 6;
    }
    report_->setGeometry(left, top, width, std::max(10, this->height() - top - 10));
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceSide();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window as its close box does, when the field in focus has no use for it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        bridge_.CloseRequest(window_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // Closing hides the window through the core, which keeps its inputs for the project.
    event->ignore();
    bridge_.CloseRequest(window_);
}
