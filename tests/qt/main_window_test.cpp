// The real windows on the offscreen platform: every control of the model has its widget
// with its default, a user's action reaches the core as exactly one event, a change made by
// the program reaches the widgets as none, and the left column follows its layout rules.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "qt/about_window.h"
#include "qt/bridge.h"
#include "qt/control_widgets.h"
#include "qt/dialog_window.h"
#include "qt/gear_canvas.h"
#include "qt/gui_shell.h"
#include "qt/keyboard.h"
#include "qt/main_window.h"
#include "qt/qt_text.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

// The scripted platform, with a hook that runs while the About window would be open: there
// the nested loop of a modal window can deliver timer ticks and stray widget signals.
class ModalPlatform : public ScriptedPlatform {
  public:
    // Called after the scripted ShowAbout has recorded the content, at the point where a real
    // modal loop would run; left empty, the platform behaves as plain ScriptedPlatform.
    std::function<void()> whileAboutIsOpen;
    void ShowAbout(const AboutContent& content) override {
        ScriptedPlatform::ShowAbout(content);
        if (whileAboutIsOpen) {
            whileAboutIsOpen();
        }
    }
};

class QtWindowTest : public ::testing::Test {
  protected:
    void StartWith(const TextTable& texts) {
        // A fixed desktop height makes the window sizes in the layout tests exact.
        platform.desktopHeight = 900;
        shell = std::make_unique<GuiShell>(state, platform);
        shell->Start(texts, {});
        // The observer is installed after Start, and the processEvents that follows lets any
        // signals queued while building arrive while it listens. That is how
        // EveryControlHasAWidgetShowingTheModel catches events sent during building.
        shell->Bridge().observer = [this](const ControlEvent& e) { events.push_back(e); };
        QApplication::processEvents();
    }
    void SetUp() override { StartWith(EnglishTexts()); }
    // Destroys the windows explicitly while state, platform and events still exist.
    void TearDown() override { shell.reset(); }

    template <class W>
    W* WidgetOf(int id) {
        // dynamic_cast gives nullptr for a missing widget or one of another type, and this is
        // reported with the control id. EXPECT does not stop the test, so callers still check with
        // ASSERT_NE before use.
        auto* widget = dynamic_cast<W*>(shell->Bridge().Widget(id));
        EXPECT_NE(widget, nullptr) << "control " << id;
        return widget;
    }
    void ExpectOneEvent(int id, EventKind kind) {
        // ASSERT before events[0] is read, so a missing event does not index an empty vector.
        ASSERT_EQ(events.size(), 1u) << "control " << id;
        EXPECT_EQ(events[0].id, id);
        EXPECT_EQ(events[0].kind, kind);
    }

    AppState state;
    ModalPlatform platform;
    std::unique_ptr<GuiShell> shell;
    // Every ControlEvent the bridge sends to the core, in order; tests clear it before each action
    // they check.
    std::vector<ControlEvent> events;
};

int SelectedRow(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // -1 stands for no selection, the value a list control's state holds when no row is chosen.
    return selected.empty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

// What a widget shows, compared with the control it mirrors.
void ExpectWidgetShows(const Control& c, QWidget* w) {
    SCOPED_TRACE("control " + std::to_string(c.id));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->isEnabled(), c.enabled);
    if (c.kind != ControlKind::Canvas) {
        // The canvas's tooltip is not compared.
        EXPECT_EQ(ToUtf8(w->toolTip()), c.tooltip);
    }
    switch (c.kind) {
        case ControlKind::Tabs: {
            auto* tabs = dynamic_cast<QTabWidget*>(w);
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->count(), static_cast<int>(c.items.size()));
            EXPECT_EQ(tabs->currentIndex(), c.state);
            for (int i = 0; i < tabs->count(); ++i) {
                // VisibleLabel removes the mnemonic marks from the widget text, so it compares
                // equal to the model text, which has none.
                EXPECT_EQ(ToUtf8(VisibleLabel(tabs->tabText(i))), c.items[i]);
            }
            break;
        }
        case ControlKind::Text: {
            auto* edit = dynamic_cast<QLineEdit*>(w);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(ToUtf8(edit->text()), c.text);
            break;
        }
        case ControlKind::Label:
        case ControlKind::Section: {
            auto* label = dynamic_cast<QLabel*>(w);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(ToUtf8(label->text()), c.text);
            break;
        }
        case ControlKind::Check: {
            auto* check = dynamic_cast<QCheckBox*>(w);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isChecked(), c.state != 0);
            EXPECT_EQ(ToUtf8(VisibleLabel(check->text())), c.text);
            break;
        }
        case ControlKind::Dropdown: {
            auto* combo = dynamic_cast<QComboBox*>(w);
            ASSERT_NE(combo, nullptr);
            EXPECT_FALSE(combo->isEditable());
            EXPECT_EQ(combo->count(), static_cast<int>(c.items.size()));
            EXPECT_EQ(combo->currentIndex(), c.state);
            break;
        }
        case ControlKind::Editable: {
            auto* combo = dynamic_cast<QComboBox*>(w);
            ASSERT_NE(combo, nullptr);
            EXPECT_TRUE(combo->isEditable());
            EXPECT_EQ(combo->count(), static_cast<int>(c.items.size()));
            EXPECT_EQ(ToUtf8(combo->currentText()), c.text);
            break;
        }
        case ControlKind::Button: {
            auto* button = dynamic_cast<QPushButton*>(w);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(ToUtf8(VisibleLabel(button->text())), c.text);
            break;
        }
        case ControlKind::List: {
            auto* list = dynamic_cast<QTreeWidget*>(w);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->columnCount(), static_cast<int>(c.items.size()));
            ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(c.rows.size()));
            for (int r = 0; r < list->topLevelItemCount(); ++r) {
                for (int col = 0;
                     col < list->columnCount() && col < static_cast<int>(c.rows[r].size()); ++col) {
                    EXPECT_EQ(ToUtf8(list->topLevelItem(r)->text(col)), c.rows[r][col]);
                }
            }
            EXPECT_EQ(SelectedRow(list), c.state);
            break;
        }
        case ControlKind::Slider: {
            auto* slider = dynamic_cast<QSlider*>(w);
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->minimum(), c.minimum);
            EXPECT_EQ(slider->maximum(), c.maximum);
            EXPECT_EQ(slider->value(), c.state);
            break;
        }
        case ControlKind::Report: {
            auto* report = dynamic_cast<QPlainTextEdit*>(w);
            ASSERT_NE(report, nullptr);
            EXPECT_TRUE(report->isReadOnly());
            // The model text may use CR LF, as in "Gear 1\r\n"; ToDisplayLines gives the form the
            // widget holds.
            EXPECT_EQ(report->toPlainText(), ToDisplayLines(c.text));
            break;
        }
        case ControlKind::Canvas:
            EXPECT_NE(dynamic_cast<GearCanvas*>(w), nullptr);
            break;
    }
}

TEST_F(QtWindowTest, EveryControlHasAWidgetShowingTheModel) {
    int checked = 0;
    for (const auto& [id, control] : state.ui.controls) {
        ExpectWidgetShows(control, shell->Bridge().Widget(id));
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // An empty dirty set after Start means every model change has been pushed to its widget.
    EXPECT_TRUE(state.ui.dirty.empty());
    EXPECT_TRUE(shell->MainWindow()->isVisible());
    EXPECT_EQ(ToUtf8(shell->MainWindow()->windowTitle()), state.windows[kMainWindow].title);
    EXPECT_FALSE(shell->HubWindow()->isVisible());
    EXPECT_EQ(ToUtf8(shell->HubWindow()->windowTitle()), state.windows[kHubWindow].title);
    EXPECT_FALSE(shell->StrengthWindow()->isVisible());
    EXPECT_EQ(ToUtf8(shell->StrengthWindow()->windowTitle()), state.windows[kStrengthWindow].title);
    EXPECT_TRUE(events.empty()) << "building the windows sent events";
}

// Typing, one keystroke at a time, as the user does it.
struct TypingCase {
    const char* name;
    int id;
    bool selectAll;
    const char* typed;
    const char* expected;
};

TEST_F(QtWindowTest, EachKeystrokeIsOneChangeEventAndTheFieldShowsWhatWasTyped) {
    const TypingCase cases[] = {
        {"face width of the pair", ctl::kPairFaceWidth, false, "5", "105"},
        {"STL chord tolerance", ctl::kStlTolerance, false, "5", "0,015"},
        // No completion may put "1.25" on screen while "1.2" is computed.
        {"module drop-down, typed over", ctl::kSingleModule, true, "1.2", "1.2"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        QWidget* widget = shell->Bridge().Widget(c.id);
        ASSERT_NE(widget, nullptr);
        QLineEdit* edit = dynamic_cast<QLineEdit*>(widget);
        // Typing into an editable drop-down goes to its line edit.
        if (auto* combo = dynamic_cast<QComboBox*>(widget)) {
            edit = combo->lineEdit();
        }
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->end(false);
        if (c.selectAll) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        // One Change event per character, for example three for "1.2". Comparing both model and
        // widget text with "1.2" shows that no completion replaced what was typed.
        ASSERT_EQ(events.size(), std::strlen(c.typed));
        for (const ControlEvent& e : events) {
            EXPECT_EQ(e.id, c.id);
            EXPECT_EQ(e.kind, EventKind::Change);
        }
        EXPECT_EQ(state.ui.Get(c.id).text, c.expected);
        EXPECT_EQ(ToUtf8(edit->text()), c.expected);
    }
}

// A refused input keeps its text, gets a red frame and the allowed range as tooltip; the
// frame and the field's own tooltip come back when the input is corrected.
TEST_F(QtWindowTest, ARefusedInputIsFramedInRedWithItsRange) {
    auto* edit = WidgetOf<QLineEdit>(ctl::kPairPressureAngle);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Ctrl+A selects the old text, so "90" replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("90"));
    QApplication::processEvents();
    EXPECT_EQ(ToUtf8(edit->text()), "90");
    EXPECT_TRUE(edit->styleSheet().contains(QStringLiteral("border")));
    EXPECT_EQ(ToUtf8(edit->toolTip()), "Refused: allowed is 10 to 35");
    // Two backspaces remove "90" before "25" is typed, leaving a value inside the range.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("25"));
    QApplication::processEvents();
    EXPECT_TRUE(edit->styleSheet().isEmpty());
    EXPECT_EQ(ToUtf8(edit->toolTip()), state.ui.Get(ctl::kPairPressureAngle).tooltip);
}

TEST_F(QtWindowTest, TypingIntoTheFaceWidthMarksTheTitle) {
    auto* edit = WidgetOf<QLineEdit>(ctl::kPairFaceWidth);
    ASSERT_NE(edit, nullptr);
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_2);
    ExpectOneEvent(ctl::kPairFaceWidth, EventKind::Change);
    EXPECT_EQ(ToUtf8(shell->MainWindow()->windowTitle()), state.windows[kMainWindow].title);
    // The title must equal the core's title in every case; the " *" mark is checked only when the
    // core reports a modified project.
    if (state.modified) {
        EXPECT_TRUE(shell->MainWindow()->windowTitle().contains(QStringLiteral(" *")));
    }
}

// Changes the program makes: Sync puts them into the widgets and sends nothing back.
struct ProgramChange {
    const char* name;
    int id;
    std::function<void(ControlModel&)> change;
};

TEST_F(QtWindowTest, ChangesByTheProgramReachTheWidgetsButNeverTheCore) {
    // Each change is applied to state.ui directly, as the core would apply it, and then pushed
    // with Sync. One case puts text that is not in the list into an editable drop-down.
    const ProgramChange changes[] = {
        {"text field", ctl::kPairFaceWidth, [](ControlModel& ui) { ui.SetText(16, "12"); }},
        {"editable drop-down", ctl::kSingleModule,
         [](ControlModel& ui) { ui.SetText(20, "1.25"); }},
        {"editable drop-down, text not in the list", ctl::kSingleModule,
         [](ControlModel& ui) { ui.SetText(20, "1.7"); }},
        {"check box", ctl::kLineOfAction, [](ControlModel& ui) { ui.SetState(42, 0); }},
        {"drop-down", ctl::kPairHand, [](ControlModel& ui) { ui.SetState(5, 1); }},
        {"slider", ctl::kSpeed, [](ControlModel& ui) { ui.SetState(41, 17); }},
        {"tab panel", ctl::kTabs, [](ControlModel& ui) { ui.SetState(0, 3); }},
        {"result list rows and selection", ctl::kPairList,
         [](ControlModel& ui) {
             ui.SetRows(13, {{"1", "20", "40", "2.000", "0.00", "0.000", "0.0"},
                             {"1.5", "13", "27", "2.077", "3.85", "0.500", "0.0"},
                             {"2", "10", "20", "2.000", "0.00", "0.000", "0.0"}});
             ui.SetState(13, 2);
         }},
        {"result list emptied", ctl::kPairList, [](ControlModel& ui) { ui.SetRows(13, {}); }},
        {"report box", ctl::kReport,
         [](ControlModel& ui) { ui.SetText(48, "Gear 1\r\n  z = 20\r\n"); }},
        {"label", ctl::kPairX2Label, [](ControlModel& ui) { ui.SetText(15, "x2 = 0.2500"); }},
        {"enabled flag", 115, [](ControlModel& ui) { ui.SetEnabled(115, true); }},
    };
    for (const ProgramChange& c : changes) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.change(state.ui);
        // Taken after the change and before Sync. If a widget wrote back while Sync filled it, for
        // example an editable drop-down replacing "1.7" with a list entry, the model would no
        // longer match this copy.
        const Control before = state.ui.Get(c.id);
        shell->Bridge().Sync();
        QApplication::processEvents();
        EXPECT_TRUE(events.empty()) << "the program's change came back as an event";
        ExpectWidgetShows(state.ui.Get(c.id), shell->Bridge().Widget(c.id));
        EXPECT_EQ(state.ui.Get(c.id).text, before.text);
        EXPECT_EQ(state.ui.Get(c.id).state, before.state);
    }
}

TEST_F(QtWindowTest, ClicksAndKeysOnChoicesAreOneEventEach) {
    // Check box: a click.
    auto* loa = WidgetOf<QCheckBox>(ctl::kLineOfAction);
    ASSERT_NE(loa, nullptr);
    // Clicks 8 px from the left edge at half height rather than at the widget's centre.
    QTest::mouseClick(loa, Qt::LeftButton, {}, QPoint(8, loa->height() / 2));
    ExpectOneEvent(ctl::kLineOfAction, EventKind::Change);
    // A single click leaves state 0, so the check box starts checked.
    EXPECT_EQ(state.ui.Get(ctl::kLineOfAction).state, 0);

    // Slider: a key.
    events.clear();
    auto* speed = WidgetOf<QSlider>(ctl::kSpeed);
    ASSERT_NE(speed, nullptr);
    QTest::keyClick(speed, Qt::Key_Right);
    ExpectOneEvent(ctl::kSpeed, EventKind::Change);
    // The Right key moves the slider one step, giving 5.
    EXPECT_EQ(state.ui.Get(ctl::kSpeed).state, 5);

    // Drop-down: a key on the closed list.
    events.clear();
    auto* hand = WidgetOf<QComboBox>(ctl::kPairHand);
    ASSERT_NE(hand, nullptr);
    QTest::keyClick(hand, Qt::Key_Down);
    ExpectOneEvent(ctl::kPairHand, EventKind::Change);
    EXPECT_EQ(state.ui.Get(ctl::kPairHand).state, 1);

    // Tab panel: a click on the Single tab.
    events.clear();
    QTabBar* bar = shell->MainWindow()->Tabs()->tabBar();
    // The centre of tab rect 1 is a click on the second tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ExpectOneEvent(ctl::kTabs, EventKind::Change);
    EXPECT_EQ(state.ui.Get(ctl::kTabs).state, 1);
    EXPECT_EQ(shell->MainWindow()->Tabs()->currentIndex(), 1);
}

TEST_F(QtWindowTest, ResultListSelectsOnceAndReportsAClickOnTheSelectedRow) {
    state.ui.SetRows(ctl::kPairList, {{"1", "20", "40", "2.000", "0.00", "0.000", "0.0"},
                                      {"2", "10", "20", "2.000", "0.00", "0.000", "0.0"}});
    state.ui.SetState(ctl::kPairList, 0);
    shell->Bridge().Sync();
    auto* list = WidgetOf<QTreeWidget>(ctl::kPairList);
    ASSERT_NE(list, nullptr);
    // Computed after Sync, so the rectangle belongs to the rows just set.
    const QPoint row1 = list->visualItemRect(list->topLevelItem(1)).center();

    events.clear();
    // A first click on an unselected row changes the selection: a Change event with state 1. A
    // second click on the now selected row is a Click, and the selection stays where it is.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    ExpectOneEvent(ctl::kPairList, EventKind::Change);
    EXPECT_EQ(state.ui.Get(ctl::kPairList).state, 1);

    events.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    ExpectOneEvent(ctl::kPairList, EventKind::Click);
    EXPECT_EQ(SelectedRow(list), 1);
}

TEST_F(QtWindowTest, WheelSendsWholeNotchesOnly) {
    GearCanvas* canvas = shell->MainWindow()->Canvas();
    ASSERT_NE(canvas, nullptr);
    // The angle delta counts eighths of a degree, and one notch is 120. Two turns of 60 add up to
    // one notch, giving delta 1; -360 gives -3. The position 100.4, 50.6 arrives rounded to 100,
    // 51.
    auto turn = [canvas](int eighths) {
        const QPointF at(100.4, 50.6);
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
    };
    turn(60);  // half a notch of a fine-grained wheel: nothing yet
    EXPECT_TRUE(events.empty());
    turn(60);
    ExpectOneEvent(ctl::kCanvas, EventKind::Wheel);
    EXPECT_EQ(events[0].delta, 1);
    EXPECT_EQ(events[0].x, 100);
    EXPECT_EQ(events[0].y, 51);
    events.clear();
    turn(-360);
    ExpectOneEvent(ctl::kCanvas, EventKind::Wheel);
    EXPECT_EQ(events[0].delta, -3);
}

TEST_F(QtWindowTest, HubWindowOpensFromItsButtonAndClosesThroughItsCloseBox) {
    auto* button = WidgetOf<QPushButton>(ctl::kHubButton);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ExpectOneEvent(ctl::kHubButton, EventKind::Click);
    EXPECT_TRUE(shell->HubWindow()->isVisible());

    events.clear();
    // Closing through the window itself updates state.windows and sends no event.
    shell->HubWindow()->close();
    EXPECT_FALSE(shell->HubWindow()->isVisible());
    EXPECT_FALSE(state.windows[kHubWindow].visible);
    EXPECT_TRUE(events.empty());
}

// The strength window opens from its button with the report of the pair, its verdict line
// coloured; typing into it rebuilds the report; it closes through its close box or its button.
TEST_F(QtWindowTest, StrengthWindowShowsTheReportAndFollowsItsInputs) {
    auto* button = WidgetOf<QPushButton>(ctl::kStrength);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ExpectOneEvent(ctl::kStrength, EventKind::Click);
    DialogWindow* window = shell->StrengthWindow();
    ASSERT_TRUE(window->isVisible());
    auto* report = WidgetOf<QPlainTextEdit>(ctl::kStrengthReport);
    auto* verdict = WidgetOf<QLabel>(ctl::kStrengthStatus);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(report->toPlainText().startsWith(QStringLiteral("LOAD\n")));
    EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("Insufficient")));
    // The verdict's background colour is taken from the palette's Window role.
    EXPECT_EQ(verdict->palette().color(QPalette::Window), QColor(240, 140, 140));
    // The report sits beside the rows and takes what is left of the window.
    EXPECT_GT(report->geometry().left(),
              WidgetOf<QLineEdit>(ctl::kStrengthSpeed)->geometry().right());
    const int widthBefore = report->width();
    // The window grows by 100 px in width, and the report takes all of it.
    window->resize(window->width() + 100, window->height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(report->width(), widthBefore + 100);

    // The load label follows the load choice.
    auto* choice = WidgetOf<QComboBox>(ctl::kStrengthLoadChoice);
    ASSERT_NE(choice, nullptr);
    events.clear();
    // Down selects the next load choice; the label and the value then switch to the torque that
    // belongs to the same load.
    QTest::keyClick(choice, Qt::Key_Down);
    ExpectOneEvent(ctl::kStrengthLoadChoice, EventKind::Change);
    EXPECT_EQ(WidgetOf<QLabel>(ctl::kStrengthLoadLabel)->text(), QStringLiteral("Torque T1 [Nm]"));
    EXPECT_EQ(WidgetOf<QLineEdit>(ctl::kStrengthLoadValue)->text(), QStringLiteral("31.83"));
    auto* speed = WidgetOf<QLineEdit>(ctl::kStrengthSpeed);
    // The old speed is selected, so "0" replaces it. A speed of zero leaves nothing to calculate.
    speed->selectAll();
    QTest::keyClicks(speed, "0");
    EXPECT_EQ(verdict->text(), QStringLiteral("Not calculated"));
    EXPECT_EQ(report->toPlainText(), QStringLiteral("No valid input (geometry, torque or speed)."));

    events.clear();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state.strengthDialogShown);
    EXPECT_TRUE(events.empty());
    // UserButton reopens the window without a mouse click.
    shell->Bridge().UserButton(ctl::kStrength);
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(WidgetOf<QPushButton>(ctl::kStrengthClose), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(QtWindowTest, NothingReachesTheCoreWhileAModalWindowIsOpen) {
    // Rotation on, then the About window: its nested loop delivers a tick and a keystroke.
    auto* rotate = WidgetOf<QCheckBox>(ctl::kRotate);
    ASSERT_NE(rotate, nullptr);
    // Turning rotation on starts the timer, so a tick would normally move the angle.
    QTest::mouseClick(rotate, Qt::LeftButton, {}, QPoint(8, rotate->height() / 2));
    ASSERT_TRUE(state.timerRunning);
    auto* faceWidth = WidgetOf<QLineEdit>(ctl::kPairFaceWidth);
    ASSERT_NE(faceWidth, nullptr);
    const std::string faceWidthBefore = state.ui.Get(ctl::kPairFaceWidth).text;
    double angleDuringAbout = -1.0;
    const double angleBefore = state.rotationAngle;
    // Runs inside ShowAbout: a timer tick and a keystroke arrive while the About window is open.
    // The angle is read there, before anything after the modal window could move it.
    platform.whileAboutIsOpen = [&] {
        shell->Bridge().TimerTick();
        faceWidth->end(false);
        QTest::keyClick(faceWidth, Qt::Key_7);
        angleDuringAbout = state.rotationAngle;
    };
    events.clear();
    shell->Bridge().MenuItem(kMenuAbout);
    ASSERT_EQ(platform.abouts.size(), 1u);
    EXPECT_EQ(angleDuringAbout, angleBefore) << "the animation ran behind the modal window";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(state.ui.Get(ctl::kPairFaceWidth).text, faceWidthBefore);
    // The widget must also show the model's text again, not keep the typed 7.
    EXPECT_EQ(ToUtf8(faceWidth->text()), faceWidthBefore) << "the widget kept an unsent edit";
}

TEST_F(QtWindowTest, F1InEitherWindowOpensTheUserGuide) {
    // The guide is either handed to the viewer or reported missing: one of the two per key.
    auto answers = [this] { return platform.opened.size() + platform.messages.size(); };
    const std::size_t before = answers();
    QTest::keyClick(shell->MainWindow(), Qt::Key_F1);
    EXPECT_EQ(answers(), before + 1) << "main window";

    shell->Bridge().UserButton(ctl::kHubButton);
    ASSERT_TRUE(shell->HubWindow()->isVisible());
    QTest::keyClick(shell->HubWindow(), Qt::Key_F1);
    EXPECT_EQ(answers(), before + 2) << "hub window";

    shell->Bridge().UserButton(ctl::kStrength);
    ASSERT_TRUE(shell->StrengthWindow()->isVisible());
    QTest::keyClick(shell->StrengthWindow(), Qt::Key_F1);
    EXPECT_EQ(answers(), before + 3) << "strength window";
}

TEST_F(QtWindowTest, ClosingTheMainWindowAsksTheCore) {
    shell->MainWindow()->close();
    EXPECT_TRUE(state.quitRequested);
    EXPECT_FALSE(shell->MainWindow()->isVisible());
}

// The left column of both builds.
class QtLayoutTest : public QtWindowTest, public ::testing::WithParamInterface<Lang> {
  protected:
    // Runs each layout test with the texts of the language given as the parameter.
    void SetUp() override { StartWith(TextsFor(GetParam())); }
};

TEST_P(QtLayoutTest, LeftColumnFollowsTheLayoutRules) {
    QtMainWindow* window = shell->MainWindow();
    const LayoutMetrics& m = window->Metrics();
    // A 900 px desktop: 820 px high (the report-room rule is capped at the same height).
    EXPECT_EQ(window->height(), 820);
    // The minimum is the column width plus 400 px for the canvas side, and 420 px high.
    EXPECT_EQ(window->minimumSize(), QSize(m.leftColumnW + 400, 420));

    QWidget* report = shell->Bridge().Widget(ctl::kReport);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->y(), window->EditorTop());
    EXPECT_EQ(report->width(), m.panelW);
    GearCanvas* canvas = window->Canvas();
    // The canvas starts 4 px right of the column and ends 8 px before the window's right edge, and
    // the core is told its exact size.
    EXPECT_EQ(canvas->x(), m.leftColumnW + 4);
    EXPECT_EQ(canvas->geometry().right() + 1, window->width() - 8);
    EXPECT_EQ(state.canvasWidth, canvas->width());
    EXPECT_EQ(state.canvasHeight, canvas->height());

    // Fields of every tab share the field column; no label, button or check box text is cut
    // off, in the tabs or around them.
    for (const auto& [id, control] : state.ui.controls) {
        if (control.window != kMainWindow) {
            continue;
        }
        SCOPED_TRACE("control " + std::to_string(id));
        QWidget* widget = shell->Bridge().Widget(id);
        ASSERT_NE(widget, nullptr);
        // Fields and left-half controls on a tab page start at labelW, the shared field column.
        if (control.page >= 0 && (control.slot == Slot::Field || control.slot == Slot::LeftHalf)) {
            EXPECT_EQ(widget->x(), m.labelW);
        }
        // RowLabel gives nullptr for controls without a row label.
        if (QLabel* label = window->RowLabel(id)) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << ToUtf8(label->text());
        }
        if (control.kind == ControlKind::Check || control.kind == ControlKind::Button) {
            auto* button = static_cast<QAbstractButton*>(widget);
            // ButtonTextRoom gives the room the button has for its text, which is compared with
            // the text's advance without mnemonic marks.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(VisibleLabel(button->text())),
                      ButtonTextRoom(button))
                << control.text;
        }
    }
}

TEST_P(QtLayoutTest, ShortWindowKeepsTheReportBoxAndScrollsTheColumn) {
    QtMainWindow* window = shell->MainWindow();
    window->resize(window->minimumSize());
    QApplication::processEvents();
    QWidget* report = shell->Bridge().Widget(ctl::kReport);
    EXPECT_EQ(window->width(), window->Metrics().leftColumnW + 400);
    EXPECT_EQ(report->height(), 120);
    EXPECT_EQ(window->Column()->height(), window->EditorTop() + 128);
    // At minimum width the canvas runs from leftColumnW + 4 to leftColumnW + 400 - 8, so it is 388
    // px wide.
    EXPECT_EQ(window->Canvas()->width(), 400 - 12);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, QtLayoutTest, ::testing::Values(Lang::En, Lang::Nl),
                         [](const ::testing::TestParamInfo<Lang>& info) {
                             // Gives the two instances readable names.
                             return info.param == Lang::En ? "English" : "Dutch";
                         });

// Keyboard use in both builds: Tab walks the left column row by row, and every button, check
// box and tab has an Alt+letter of its own where it acts.
std::vector<QWidget*> TabChain(QWidget* window, QWidget* first) {
    // Follows focus by pressing Tab from first. It stops when focus is lost or comes back to the
    // first widget, and after 200 steps, so a chain that never closes still ends.
    std::vector<QWidget*> chain;
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || (!chain.empty() && focus == chain.front())) {
            break;
        }
        chain.push_back(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    (void)window;
    return chain;
}

TEST_P(QtLayoutTest, TabWalksEveryFieldOfEachPageInRowOrder) {
    QtMainWindow* window = shell->MainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (int page = 0; page < window->Tabs()->count(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        window->Tabs()->setCurrentIndex(page);
        QApplication::processEvents();
        QWidget* open = shell->Bridge().Widget(ctl::kOpen);
        const std::vector<QWidget*> chain = TabChain(window, open);
        // Every visible, enabled control of the left column that takes the Tab key is there.
        for (const auto& [id, c] : state.ui.controls) {
            QWidget* w = shell->Bridge().Widget(id);
            if (c.window != kMainWindow || w == nullptr || id == ctl::kCanvas ||
                !w->isVisibleTo(window) || !w->isEnabled()) {
                continue;
            }
            // Some widgets hand their focus to a proxy, which then takes the Tab key in their
            // place.
            QWidget* target = w->focusProxy() != nullptr ? w->focusProxy() : w;
            if ((target->focusPolicy() & Qt::TabFocus) == 0) {
                continue;
            }
            const bool reached = std::find_if(chain.begin(), chain.end(), [&](QWidget* f) {
                                     // A control counts as reached if it, its proxy or one of its
                                     // children got focus.
                                     return f == w || f == target || w->isAncestorOf(f);
                                 }) != chain.end();
            EXPECT_TRUE(reached) << "control " << id << " is not reached by Tab";
        }
        // Row by row: no step goes back up more than a row's slack, and within a row the
        // step goes to the right.
        for (size_t i = 1; i < chain.size(); ++i) {
            const QPoint a = chain[i - 1]->mapTo(window, QPoint(0, 0));
            const QPoint b = chain[i]->mapTo(window, QPoint(0, 0));
            // Two tops within 6 px count as one row, so the step must go right. Otherwise it must
            // go down; for example, y 40 to y 44 is still the same row.
            if (std::abs(b.y() - a.y()) <= 6) {
                EXPECT_GT(b.x(), a.x()) << "step " << i;
            } else {
                EXPECT_GT(b.y(), a.y()) << "step " << i << " goes back up";
            }
        }
    }
}

// On a high-resolution screen (ctest runs these tests again with QT_SCALE_FACTOR=2) the
// canvas is painted at the screen's pixel density and the core hears of it.
TEST_P(QtLayoutTest, CanvasPaintsAtTheScreenScale) {
    QtMainWindow* window = shell->MainWindow();
    GearCanvas* canvas = window->Canvas();
    ASSERT_NE(canvas, nullptr);
    const double ratio = canvas->devicePixelRatioF();
    // The ratio is compared only when the environment sets the factor.
    if (const char* factor = std::getenv("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(ratio, std::atof(factor));
    }
    const QImage image = canvas->grab().toImage();
    // The grab holds device pixels: the logical size times the ratio, rounded. For example, 388 px
    // at ratio 2 gives 776.
    EXPECT_EQ(image.width(), static_cast<int>(std::lround(canvas->width() * ratio)));
    EXPECT_EQ(image.height(), static_cast<int>(std::lround(canvas->height() * ratio)));
    // The gears are drawn: the background is not all there is.
    const QRgb background = image.pixel(2, image.height() / 2);
    int painted = 0;
    // Every fourth pixel of the middle row is sampled, about width / 4 samples. More than a third
    // of them must differ from the background taken at x = 2.
    for (int x = 0; x < image.width(); x += 4) {
        painted += image.pixel(x, image.height() / 2) != background ? 1 : 0;
    }
    EXPECT_GT(painted, image.width() / 4 / 3);
}

TEST_P(QtLayoutTest, MnemonicsAreUniqueWhereTheyActAndSwitchTabs) {
    QtMainWindow* window = shell->MainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTabWidget* tabs = window->Tabs();
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::map<QChar, std::string> owner;
        // Records each letter's owner once per page; a null letter means no mnemonic and claims
        // nothing.
        auto take = [&owner](QChar letter, const std::string& who) {
            if (letter.isNull()) {
                return;
            }
            EXPECT_TRUE(owner.emplace(letter, who).second)
                << "Alt+" << ToUtf8(QString(letter)) << " for both " << owner[letter] << " and "
                << who;
        };
        for (int i = 0; i < tabs->count(); ++i) {
            ASSERT_FALSE(TabMnemonicOf(tabs, i).isNull()) << "tab " << i;
            take(TabMnemonicOf(tabs, i), "tab " + std::to_string(i));
        }
        for (const auto& [id, c] : state.ui.controls) {
            auto* button = dynamic_cast<QAbstractButton*>(shell->Bridge().Widget(id));
            // Controls with page -1 are checked on every page, and those of another page are
            // skipped.
            if (c.window != kMainWindow || button == nullptr || (c.page >= 0 && c.page != page)) {
                continue;
            }
            take(MnemonicOf(button), "control " + std::to_string(id));
            // The label shows the letter underlined where the letter is.
            if (!MnemonicOf(button).isNull()) {
                EXPECT_TRUE(button->text().contains(QLatin1Char('&'))) << id;
            }
        }
    }
    // The order 1, 3, 2, 0 makes every key press change the tab.
    for (int i : {1, 3, 2, 0}) {
        QTest::keyClick(window, TabMnemonicOf(tabs, i).toLatin1(), Qt::AltModifier);
        EXPECT_EQ(tabs->currentIndex(), i);
        EXPECT_EQ(state.ui.Get(ctl::kTabs).state, i);
    }
}

// The three export buttons, clicked as a user clicks them, write their files; the STL button
// reports the triangles it wrote, and the file holds exactly that many.
TEST_F(QtWindowTest, ExportButtonsWriteTheirFiles) {
    const struct {
        int id;
        const char* file;
        const char* begins;
    } kCases[] = {
        {ctl::kExportDxf, "gui_export.dxf", "0\r\nSECTION"},
        {ctl::kExportStep, "gui_export.stp", "ISO-10303-21;"},
        {ctl::kExportStl, "gui_export.stl", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        // The process id in the name keeps concurrent runs from writing the same file.
        const std::string path = testing::TempDir() + std::to_string(getpid()) + c.file;
        std::remove(path.c_str());
        platform.saveFile = path;
        platform.messages.clear();
        QTest::mouseClick(WidgetOf<QPushButton>(c.id), Qt::LeftButton);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // rfind at position 0 returning 0 means the file starts with the prefix; the empty prefix
        // of STL always matches.
        EXPECT_EQ(bytes.rfind(c.begins, 0), 0u) << bytes.substr(0, 20);
        if (c.id == ctl::kExportStl) {
            ASSERT_EQ(platform.messages.size(), 1u);
            unsigned long triangles = 0;
            ASSERT_EQ(std::sscanf(platform.messages[0].text.c_str(), "STL written: %lu triangles",
                                  &triangles),
                      1)
                << platform.messages[0].text;
            EXPECT_GT(triangles, 1000u);
            // Binary STL has an 80-byte header, a 4-byte triangle count and 50 bytes per triangle,
            // so the size must be 84 + 50 per reported triangle.
            EXPECT_EQ(bytes.size(), 84 + 50 * triangles);
        }
        std::remove(path.c_str());
    }
}

TEST_F(QtWindowTest, EscapeClosesTheHubAndStrengthWindows) {
    for (int window : {kHubWindow, kStrengthWindow}) {
        shell->Bridge().UserButton(window == kHubWindow ? ctl::kHubButton : ctl::kStrength);
        // The cast to QWidget* gives both branches of the conditional one type.
        QWidget* w = window == kHubWindow ? static_cast<QWidget*>(shell->HubWindow())
                                          : static_cast<QWidget*>(shell->StrengthWindow());
        ASSERT_TRUE(w->isVisible());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "window " << window;
    }
}

TEST(QtMnemonicTest, LettersAreChosenAndShownAsAUserExpects) {
    const struct {
        const char* label;
        const char* taken;
        char letter;  // 0: none
        const char* shown;
    } kCases[] = {
        {"Save", "", 's', "&Save"},
        {"Save as", "s", 'a', "Save &as"},
        {"Open", "os", 'p', "O&pen"},                        // no free word start
        {"β search: Σx = 0", "", 's', "β &search: Σx = 0"},  // Greek letters cannot be typed
        {"Hub && key", "hk", 'u', "H&ub &&&& key"},          // ampersands stay visible
        {"Rack", "rack", 0, "Rack"},
        {"ÉÉ 1", "", 0, "ÉÉ 1"},
    };
    for (const auto& c : kCases) {
        QString taken = QString::fromUtf8(c.taken);
        const QString label = QString::fromUtf8(c.label);
        // taken holds letters already in use. The cases show that a free letter starting a word is
        // preferred, then any free letter of the label. No letter is chosen when all are taken or
        // only letters that cannot be typed are left.
        const QChar letter = PickMnemonic(label, taken);
        EXPECT_EQ(letter, c.letter == 0 ? QChar() : QChar(QLatin1Char(c.letter))) << c.label;
        EXPECT_EQ(ToUtf8(WithMnemonic(label, letter)), c.shown) << c.label;
        // VisibleLabel undoes WithMnemonic exactly, including the doubled ampersands.
        EXPECT_EQ(VisibleLabel(WithMnemonic(label, letter)), label) << c.label;
    }
}

TEST(QtAboutWindowTest, ShowsThePictureAndClosesOnEscapeAndReturn) {
    AboutContent content;
    content.title = "About";
    content.name = "Dentaro 1.00";
    content.closeText = "Close";
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        // A new window for each key, because the first key closes the window.
        AboutWindow about(content, nullptr);
        EXPECT_EQ(about.size(), QSize(600, 300));
        ASSERT_NE(about.Picture(), nullptr);
        EXPECT_EQ(about.Picture()->pixmap().size(), QSize(256, 256)) << "picture not in resources";
        EXPECT_EQ(about.Picture()->geometry(), QRect(16, 16, 256, 256));
        about.show();
        QTest::keyClick(&about, static_cast<Qt::Key>(key));
        EXPECT_FALSE(about.isVisible()) << "key " << key;
    }
}

// Painting a scene: the hole of a body stays empty, dashes are as long as the scene says.
TEST(QtCanvasPaintTest, EvenOddHolesAndDashLengthsInPixels) {
    Scene scene;
    SceneItem body;
    body.path.filled = true;
    body.path.fillColour = {235, 185, 110, 255};
    // Both squares turn the same way, so a nonzero-winding fill would fill the inner one; the
    // empty centre shows that the even-odd rule is used.
    body.path.subPaths = {{{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, true},
                          {{{30, 30}, {70, 30}, {70, 70}, {30, 70}}, true}};  // same turning sense
    scene.items.push_back(body);
    SceneItem dashed;
    dashed.path.stroked = true;
    dashed.path.strokeColour = {0, 60, 200, 255};
    dashed.path.strokeWidth = 2.0;
    // Dashes of 8 px on and 8 px off: x 4 falls in the first dash, x 12 in the first gap and x 20
    // in the second dash.
    dashed.path.dashPattern = {8.0, 8.0};
    dashed.path.subPaths = {{{{0, 100}, {100, 100}}, false}};
    scene.items.push_back(dashed);

    QImage image(110, 110, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintScene(painter, scene);
    painter.end();

    EXPECT_EQ(image.pixelColor(20, 20), QColor(235, 185, 110));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white)) << "the hole was filled";
    EXPECT_EQ(image.pixelColor(4, 100).blue(), 200) << "first dash missing";
    EXPECT_EQ(image.pixelColor(12, 100), QColor(Qt::white)) << "dash longer than 8 px";
    EXPECT_EQ(image.pixelColor(20, 100).blue(), 200) << "second dash missing";
}

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the environment names another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // On Unix, QApplication sets the C library locale from the environment, so numeric formatting
    // is put back to C after it is created.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
