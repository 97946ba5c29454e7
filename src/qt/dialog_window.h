// A window of its own built from the control model, such as the hub and keyway window: rows of
// labelled fields, hidden and shown by the core. A window with a report (the strength window)
// shows it on the right, under its verdict line, and can be resized; the others keep the size
// of their rows.
#pragma once

#include <QWidget>
#include <map>

#include "app/app_state.h"
#include "qt/layout_metrics.h"

class QLabel;
class UiBridge;

class DialogWindow : public QWidget {
  public:
    // Builds the controls of `window` from the model; the owner keeps it on top and centred.
    DialogWindow(const AppState& state, UiBridge& bridge, int window, const LayoutMetrics& metrics,
                 QWidget* owner);

    int WindowId() const { return window_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The verdict line and the report beside the rows take the width and height left.
    void PlaceSide();

    UiBridge& bridge_;
    int window_;
    LayoutMetrics metrics_;
    int formWidth_ = 0;
    QLabel* verdict_ = nullptr;
    QWidget* report_ = nullptr;
};
