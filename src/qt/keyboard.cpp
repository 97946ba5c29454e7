// Tab order in rows and mnemonics for the windows' controls.
#include "qt/keyboard.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <map>

#include "qt/qt_text.h"

namespace {

// Dynamic property names under which ArrangeKeyboard stores the letters that MnemonicOf and
// TabMnemonicOf read back: one letter per button, and for a tab widget one character per tab.
const char* const kMnemonicProperty = "dentaroMnemonic";
const char* const kTabMnemonicsProperty = "dentaroTabMnemonics";

bool IsMnemonicLetter(QChar c) {
    const QChar lower = c.toLower();
    return lower >= QLatin1Char('a') && lower <= QLatin1Char('z');
}

// Rows are told apart by their tops; controls of one row may sit a few pixels apart (a check
// box is centred on a field's row), so tops within this distance count as one row.
constexpr int kRowSlack = 6;

// A widget that hands its focus to a proxy is judged by the proxy's policy, since the proxy is
// what the Tab key would reach.
bool TakesTabFocus(const QWidget* widget) {
    const QWidget* target = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
    return (target->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

// Letters in `taken` are kept lower case, and so is the returned letter. For example, with label
// "Save as" and taken "s", pass 0 skips 'S' as taken and stops at the 'a' that starts "as",
// returning 'a' and leaving taken as "sa".
QChar PickMnemonic(const QString& label, QString& taken) {
    const QString& visible = label;
    auto free = [&taken](QChar c) { return IsMnemonicLetter(c) && !taken.contains(c.toLower()); };
    // First letters of words, then any letter.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < visible.size(); ++i) {
            const QChar c = visible[i];
            const bool wordStart = i == 0 || !visible[i - 1].isLetterOrNumber();
            if ((pass == 1 || wordStart) && free(c)) {
                taken += c.toLower();
                return c.toLower();
            }
        }
    }
    return QChar();
}

// The same two passes as PickMnemonic, so the '&' lands where the letter was picked. For example,
// "Save as" with 'a' gives "Save &as", not "S&ave as". A null letter leaves `at` at -1, so only
// the doubling of '&' happens: "R&D" becomes "R&&D".
QString WithMnemonic(const QString& label, QChar letter) {
    // The letter where PickMnemonic found it: at the start of a word if it starts one.
    int at = -1;
    if (!letter.isNull()) {
        for (int pass = 0; pass < 2 && at < 0; ++pass) {
            for (int i = 0; i < label.size(); ++i) {
                const bool wordStart = i == 0 || !label[i - 1].isLetterOrNumber();
                if ((pass == 1 || wordStart) && label[i].toLower() == letter.toLower()) {
                    at = i;
                    break;
                }
            }
        }
    }
    QString shown;
    for (int i = 0; i < label.size(); ++i) {
        if (i == at) {
            shown += QLatin1Char('&');
        }
        shown += label[i];
        // The doubled '&' is appended after the character, so a marker inserted before this
        // position still precedes it.
        if (label[i] == QLatin1Char('&')) {
            shown += QLatin1Char('&');
        }
    }
    return shown;
}

// For example, "Save &as" gives "Save as" and "R&&D" gives "R&D". A lone '&' at the very end has
// no following character and is kept.
QString VisibleLabel(const QString& text) {
    QString visible;
    visible.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        visible += text[i];
    }
    return visible;
}

QChar MnemonicOf(const QWidget* widget) {
    const QString letter = widget->property(kMnemonicProperty).toString();
    return letter.isEmpty() ? QChar() : letter[0];
}

QChar TabMnemonicOf(const QWidget* tabs, int index) {
    const QString letters = tabs->property(kTabMnemonicsProperty).toString();
    // A space marks a tab that got no letter, so the string's positions stay aligned with the tab
    // indices.
    if (index < 0 || index >= letters.size() || letters[index] == QLatin1Char(' ')) {
        return QChar();
    }
    return letters[index];
}

void ArrangeKeyboard(QWidget* window, const std::vector<KeyboardEntry>& entries, QWidget* last) {
    struct Placed {
        KeyboardEntry entry;
        QPoint at;
    };
    std::vector<Placed> placed;
    for (const KeyboardEntry& e : entries) {
        if (e.widget != nullptr && e.control != nullptr) {
            // Tops and lefts are mapped into the window, because controls inside tab pages and the
            // scroll content have different parents and their own positions could not be compared.
            placed.push_back({e, e.widget->mapTo(window, QPoint(0, 0))});
        }
    }
    // Row by row: sort by top, then gather tops within the slack into one row, ordered by x.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.at.y() < b.at.y(); });
    // A row is measured from its first top, not chained. For example, tops 10, 14 and 18 make one
    // row of 10 and 14, and 18 starts the next. The stable sorts keep the entries' given order
    // among equal positions.
    for (size_t start = 0; start < placed.size();) {
        size_t end = start + 1;
        while (end < placed.size() && placed[end].at.y() - placed[start].at.y() <= kRowSlack) {
            ++end;
        }
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.at.x() < b.at.x(); });
        start = end;
    }

    QWidget* previous = nullptr;
    for (const Placed& p : placed) {
        // Controls without Tab focus are left out of the chain but still get mnemonics below.
        if (!TakesTabFocus(p.entry.widget)) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, p.entry.widget);
        }
        previous = p.entry.widget;
    }
    if (last != nullptr && previous != nullptr) {
        QWidget::setTabOrder(previous, last);
    }

    // Mnemonics in row order: the window's own controls and the tabs, then each page's.
    QString windowTaken;
    auto giveTabs = [](const Placed& p, QString& taken) {
        auto* tabs = qobject_cast<QTabWidget*>(p.entry.widget);
        if (tabs == nullptr) {
            return;
        }
        QString letters;
        for (int i = 0; i < tabs->count(); ++i) {
            const auto& items = p.entry.control->items;
            // Labels come from the control's items where there are enough of them; otherwise the
            // shown tab text is used with its earlier '&' removed, so a second call does not mark
            // the letter twice.
            const QString label = i < static_cast<int>(items.size())
                                      ? ToQString(items[i])
                                      : VisibleLabel(tabs->tabText(i));
            const QChar letter = PickMnemonic(label, taken);
            letters += letter.isNull() ? QLatin1Char(' ') : letter;
            tabs->setTabText(i, WithMnemonic(label, letter));
        }
        tabs->setProperty(kTabMnemonicsProperty, letters);
    };
    auto give = [](const Placed& p, QString& taken) {
        auto* button = qobject_cast<QAbstractButton*>(p.entry.widget);
        if (button == nullptr) {
            return;
        }
        const QString label = ToQString(p.entry.control->text);
        const QChar letter = PickMnemonic(label, taken);
        button->setProperty(kMnemonicProperty, letter.isNull() ? QString() : QString(letter));
        button->setText(WithMnemonic(label, letter));
    };
    // The tab widget's letters are taken in the window's pool, so no page control can reuse a
    // letter that switches tabs.
    for (const Placed& p : placed) {
        if (p.entry.control->kind == ControlKind::Tabs) {
            giveTabs(p, windowTaken);
        } else if (p.entry.control->page < 0) {
            give(p, windowTaken);
        }
    }
    std::map<int, QString> pageTaken;
    for (const Placed& p : placed) {
        const int page = p.entry.control->page;
        if (page >= 0) {
            // Each page's pool starts as a copy of the window's letters at its first control, so
            // pages avoid the window's letters but not each other's.
            auto it = pageTaken.try_emplace(page, windowTaken).first;
            give(p, it->second);
        }
    }
}
