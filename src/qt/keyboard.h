// Keyboard use of the windows: the Tab key walks the fields in the order of their rows, and
// buttons, check boxes and tabs carry an Alt+letter mnemonic that is unique where it acts.
#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "app/controls.h"

class QWidget;

// Picks a letter of the label (plain text, as the core gives it) for its mnemonic that is not yet
// in `taken`, and adds it there: the first letter of a word if one is free, else any letter. Only
// the letters a to z count, because Alt with a Greek or accented letter cannot be typed on most
// keyboards. Returns a null QChar when every letter of the label is taken.
QChar PickMnemonic(const QString& label, QString& taken);

// The label as a Qt widget shows it with the mnemonic: an '&' before the first occurrence of
// the letter (either case), and every '&' of the label doubled so that it stays visible.
QString WithMnemonic(const QString& label, QChar letter);

// The label a user reads: the mnemonic's '&' taken out, "&&" back to "&".
QString VisibleLabel(const QString& text);

// The mnemonic a widget was given (kept on the widget, since the core sends the label again).
QChar MnemonicOf(const QWidget* widget);
// The mnemonic of tab `index` of a tab widget.
QChar TabMnemonicOf(const QWidget* tabs, int index);

struct KeyboardEntry {
    const Control* control = nullptr;
    QWidget* widget = nullptr;
};

// Orders the Tab key through the window's controls as they are placed: row by row from the
// top, left to right within a row. Gives the buttons, check boxes and tabs their mnemonics in
// the same order: the controls outside the tab pages and the tabs first, then those of each
// page, where a page's controls may share a letter with another page's, since only one page
// shows. Call it
// once the controls are placed; it shows their labels again with the mnemonics. `last`, when
// given, comes after all rows (a report beside them).
void ArrangeKeyboard(QWidget* window, const std::vector<KeyboardEntry>& entries,
                     QWidget* last = nullptr);
