// Creating the widget of a control and mirroring the model into it.
#include "qt/control_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstddef>

#include "qt/keyboard.h"
#include "qt/qt_text.h"

// Asks for Consolas at 9 points and checks through QFontInfo which family was actually matched.
// When another family came back, it uses the system's fixed-pitch font at the same size, so report
// columns still line up.
QFont ReportFont() {
    QFont font(QStringLiteral("Consolas"), 9);
    font.setStyleHint(QFont::Monospace);
    if (QFontInfo(font).family() != QLatin1String("Consolas")) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
    }
    return font;
}

// The width a button's label may use: the style's contents rectangle for a push button or a check
// box, computed from an option filled from the button itself. A push button gives up 4 more pixels
// than the rectangle.
int ButtonTextRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool isPush = qobject_cast<const QPushButton*>(button) != nullptr;
    const QRect contents = button->style()->subElementRect(
        isPush ? QStyle::SE_PushButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    // A push button keeps a little air between its text and its frame.
    return isPush ? contents.width() - 4 : contents.width();
}

// Shrinks a button's font in 0.5-point steps until its label fits the room ButtonTextRoom reports.
// It stops once the size is 7 points or less, so a label may still overflow at the floor. Example:
// a 9-point label that is still too wide at 7.5 goes 9 → 8.5 → 8 → 7.5 → 7 and stops. Call it
// again after the text or width changes.
void FitButtonText(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // Non-buttons are ignored. A button not yet given a width has no meaningful room, and fitting
    // it would shrink it to the floor.
    if (button == nullptr || button->width() <= 0) {
        return;
    }
    button->setFont(QFont());  // start again from the window's font
    QFont font = button->font();
    const QString visible = VisibleLabel(button->text());
    while (QFontMetrics(font).horizontalAdvance(visible) > ButtonTextRoom(button) &&
           font.pointSizeF() > 7.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        button->setFont(font);
    }
}

// Creates the Qt widget for a control's kind, parented to `parent`, which owns it. Returns nullptr
// for a canvas and for a kind outside the listed cases; the dialog window skips such controls.
QWidget* CreateControlWidget(const Control& control, QWidget* parent) {
    switch (control.kind) {
        case ControlKind::Tabs:
            return new QTabWidget(parent);
        case ControlKind::Text:
            return new QLineEdit(parent);
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            // Several lines wrap from the top left; a single line is centred vertically beside its
            // field.
            if (control.heightLines > 1) {
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            } else {
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            return label;
        }
        case ControlKind::Section: {
            auto* label = new QLabel(parent);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            return label;
        }
        case ControlKind::Check:
            return new QCheckBox(parent);
        case ControlKind::Dropdown:
            return new QComboBox(parent);
        case ControlKind::Editable: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // The field must show exactly what the user typed: no completion that would put
            // "1.25" on screen while the typed "1.2" is computed, and no items added on Enter.
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
            return combo;
        }
        case ControlKind::Button:
            return new QPushButton(parent);
        // A flat list of whole-row, single selections, with alternating row colours and columns
        // that cannot be reordered.
        case ControlKind::List: {
            auto* list = new QTreeWidget(parent);
            list->setRootIsDecorated(false);
            list->setItemsExpandable(false);
            list->setUniformRowHeights(true);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setAllColumnsShowFocus(true);
            list->setAlternatingRowColors(true);
            list->header()->setSectionsMovable(false);
            return list;
        }
        case ControlKind::Slider:
            return new QSlider(Qt::Horizontal, parent);
        // Read-only, unwrapped and without undo, so long report lines keep their column layout in
        // the fixed-pitch font.
        case ControlKind::Report: {
            auto* report = new QPlainTextEdit(parent);
            report->setReadOnly(true);
            report->setLineWrapMode(QPlainTextEdit::NoWrap);
            report->setUndoRedoEnabled(false);
            report->setFont(ReportFont());
            return report;
        }
        case ControlKind::Canvas:
            return nullptr;
    }
    return nullptr;
}

namespace {

QStringList ToStringList(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) {
        list.append(ToQString(item));
    }
    return list;
}

// True only when the box holds the same texts in the same order.
bool ComboHasItems(const QComboBox* combo, const QStringList& items) {
    if (combo->count() != items.size()) {
        return false;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) != items[i]) {
            return false;
        }
    }
    return true;
}

// Refills the box only when its items differ, because clearing it would reset the current item
// and, in an editable box, its edit text.
void ShowComboItems(QComboBox* combo, const std::vector<std::string>& items) {
    const QStringList list = ToStringList(items);
    if (!ComboHasItems(combo, list)) {
        combo->clear();
        combo->addItems(list);
    }
}

// A colour of 0 means none: background filling is turned off and the parent's window colour
// restored. Otherwise the value is 0xRRGGBB; 0x20C040 gives red 0x20, green 0xC0 and blue 0x40.
// Pure black therefore cannot be shown as a fill.
void ShowLabelColour(QLabel* label, uint32_t colour) {
    label->setAutoFillBackground(colour != 0);
    QPalette palette = label->palette();
    if (colour != 0) {
        palette.setColor(QPalette::Window,
                         QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    } else {
        palette.setColor(QPalette::Window,
                         label->parentWidget() != nullptr
                             ? label->parentWidget()->palette().color(QPalette::Window)
                             : palette.color(QPalette::Window));
    }
    label->setPalette(palette);
}

// Headers come from control.items and are replaced only when their count or any text differs.
// Column widths are reapplied on every call, scaled through the layout metrics.
void ShowListColumns(QTreeWidget* list, const Control& control, const LayoutMetrics& metrics) {
    const QStringList headers = ToStringList(control.items);
    bool same = list->columnCount() == headers.size();
    for (int i = 0; same && i < headers.size(); ++i) {
        same = list->headerItem()->text(i) == headers[i];
    }
    if (!same) {
        list->setColumnCount(static_cast<int>(headers.size()));
        list->setHeaderLabels(headers);
    }
    for (std::size_t i = 0; i < control.columnWidths.size(); ++i) {
        list->setColumnWidth(static_cast<int>(i),
                             ScaledColumnWidth(metrics, control.columnWidths[i]));
    }
}

// Compares the first `columns` cells. Cells the row lacks count as empty, and cells beyond the
// column count are ignored.
bool ListRowMatches(const QTreeWidgetItem* item, const std::vector<std::string>& row, int columns) {
    for (int c = 0; c < columns; ++c) {
        const QString cell = c < static_cast<int>(row.size()) ? ToQString(row[c]) : QString();
        if (item->text(c) != cell) {
            return false;
        }
    }
    return true;
}

// Removes surplus items from the end, creates missing ones, and rewrites only the rows whose text
// changed. control.state is the selected row. An index from 0 to rows-1 selects that row and
// scrolls it into view; anything else, such as -1, clears the selection and current item.
void ShowListRows(QTreeWidget* list, const Control& control) {
    const int columns = list->columnCount();
    const int rows = static_cast<int>(control.rows.size());
    // Rebuild only what differs: a selection change alone must not scroll the list back.
    while (list->topLevelItemCount() > rows) {
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    }
    for (int r = 0; r < rows; ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        if (item == nullptr) {
            item = new QTreeWidgetItem(list);
        }
        if (!ListRowMatches(item, control.rows[r], columns)) {
            for (int c = 0; c < columns; ++c) {
                item->setText(c, c < static_cast<int>(control.rows[r].size())
                                     ? ToQString(control.rows[r][c])
                                     : QString());
            }
        }
    }
    QTreeWidgetItem* selected = control.state >= 0 && control.state < rows
                                    ? list->topLevelItem(static_cast<int>(control.state))
                                    : nullptr;
    if (selected != nullptr) {
        list->setCurrentItem(selected);
        list->scrollToItem(selected);
    } else {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

}  // namespace

// Copies the model's state of one control into its widget. Most branches compare before writing,
// so an unchanged value leaves cursor, scroll position and selection alone. Enabled state, tooltip
// and refusal frame are applied to every kind afterwards.
void ShowControl(const Control& control, QWidget* widget, const LayoutMetrics& metrics) {
    if (widget == nullptr) {
        return;
    }
    // Blocks the widget's signals for the whole call, so writing the model's state does not come
    // back as user input.
    const QSignalBlocker block(widget);
    const QString text = ToQString(control.text);
    switch (control.kind) {
        case ControlKind::Tabs: {
            auto* tabs = static_cast<QTabWidget*>(widget);
            // Only tabs that both exist and have a title in items are renamed. A state outside the
            // tab range leaves the current tab as it is.
            for (int i = 0; i < tabs->count() && i < static_cast<int>(control.items.size()); ++i) {
                tabs->setTabText(i,
                                 WithMnemonic(ToQString(control.items[i]), TabMnemonicOf(tabs, i)));
            }
            if (control.state >= 0 && control.state < tabs->count()) {
                tabs->setCurrentIndex(static_cast<int>(control.state));
            }
            break;
        }
        case ControlKind::Text: {
            auto* edit = static_cast<QLineEdit*>(widget);
            // Writing the same text again would still reset the cursor and undo history.
            if (edit->text() != text) {
                edit->setText(text);
            }
            break;
        }
        case ControlKind::Label:
        case ControlKind::Section: {
            auto* label = static_cast<QLabel*>(widget);
            if (label->text() != text) {
                label->setText(text);
            }
            if (control.kind == ControlKind::Label) {
                ShowLabelColour(label, control.labelColour);
            }
            break;
        }
        case ControlKind::Check: {
            auto* check = static_cast<QCheckBox*>(widget);
            // The title can change the label's width, so the font is fitted again after it is set.
            check->setText(WithMnemonic(text, MnemonicOf(check)));
            check->setChecked(control.state != 0);
            FitButtonText(check);
            break;
        }
        case ControlKind::Dropdown: {
            auto* combo = static_cast<QComboBox*>(widget);
            ShowComboItems(combo, control.items);
            // A state outside the item range shows no selection (index -1).
            const bool inRange = control.state >= 0 && control.state < combo->count();
            combo->setCurrentIndex(inRange ? static_cast<int>(control.state) : -1);
            break;
        }
        case ControlKind::Editable: {
            auto* combo = static_cast<QComboBox*>(widget);
            // The combo box's own blocker does not cover its inner line edit, which emits its own
            // signals.
            const QSignalBlocker blockEdit(combo->lineEdit());
            ShowComboItems(combo, control.items);
            // findText gives -1 for a typed value that is not an item. Setting the index replaces
            // the edit text, so setEditText must follow it to restore exactly the typed text.
            if (combo->currentText() != text) {
                combo->setCurrentIndex(combo->findText(text));
                combo->setEditText(text);
            }
            break;
        }
        case ControlKind::Button:
            static_cast<QPushButton*>(widget)->setText(WithMnemonic(text, MnemonicOf(widget)));
            FitButtonText(widget);
            break;
        case ControlKind::List: {
            // The widget's own signals are blocked; its selection model keeps talking to
            // the view so that the highlight follows.
            auto* list = static_cast<QTreeWidget*>(widget);
            ShowListColumns(list, control, metrics);
            ShowListRows(list, control);
            break;
        }
        case ControlKind::Slider: {
            auto* slider = static_cast<QSlider*>(widget);
            // The range is set first; otherwise setValue would clamp the state to the previous
            // range.
            slider->setRange(static_cast<int>(control.minimum), static_cast<int>(control.maximum));
            slider->setValue(static_cast<int>(control.state));
            break;
        }
        case ControlKind::Report: {
            auto* report = static_cast<QPlainTextEdit*>(widget);
            // Replacing equal text would scroll the report back to the top.
            const QString lines = ToDisplayLines(control.text);
            if (report->toPlainText() != lines) {
                report->setPlainText(lines);
            }
            break;
        }
        case ControlKind::Canvas:
            break;
    }
    widget->setEnabled(control.enabled);
    // A refused input keeps its text and is framed in red, with the allowed range as tooltip.
    const bool refused = !control.refusal.empty();
    // A refusal message replaces the ordinary tooltip while it lasts.
    widget->setToolTip(ToQString(refused ? control.refusal : control.tooltip));
    const QString frame = refused ? QStringLiteral("border: 2px solid #d01818;") : QString();
    // The style sheet is only written when it changes, because setting one restyles the widget.
    if (widget->styleSheet() != frame) {
        widget->setStyleSheet(frame);
    }
}
