// The control model: lookup and the program's own changes, which the toolkit then follows.
#include "app/controls.h"

#include <utility>

#include "base/check.h"

// Adds a control and marks it dirty at once, so the toolkit creates it at its next
// synchronisation; a second control with an id already present stops at the check. The returned
// reference points into the std::map, so it stays valid when more controls are added later.
Control& ControlModel::Add(Control control) {
    const int id = control.id;
    DENTARO_CHECK(!Has(id), "control ids are unique");
    // After the check above the id is new, so the insertion always happens and the flag is not
    // needed.
    auto [it, inserted] = controls.emplace(id, std::move(control));
    (void)inserted;
    dirty.insert(id);
    return it->second;
}

Control& ControlModel::Get(int id) {
    auto it = controls.find(id);
    DENTARO_CHECK(it != controls.end(), "unknown control id");
    return it->second;
}

const Control& ControlModel::Get(int id) const {
    auto it = controls.find(id);
    DENTARO_CHECK(it != controls.end(), "unknown control id");
    return it->second;
}

void ControlModel::SetText(int id, const std::string& text) {
    Control& c = Get(id);
    // What the program writes into a field is a value it computed: a refusal mark it had
    // goes.
    if (!c.refusal.empty()) {
        c.refusal.clear();
        dirty.insert(id);
    }
    // Writing the same text again marks nothing, so repeated updates cost the toolkit no work.
    if (c.text != text) {
        c.text = text;
        dirty.insert(id);
    }
}

void ControlModel::SetState(int id, int64_t state) {
    Control& c = Get(id);
    if (c.state != state) {
        c.state = state;
        dirty.insert(id);
    }
}

void ControlModel::SetEnabled(int id, bool enabled) {
    Control& c = Get(id);
    if (c.enabled != enabled) {
        c.enabled = enabled;
        dirty.insert(id);
    }
}

// Unlike the setters above, this one always marks the control dirty without comparing. A chosen
// row past the new rows becomes -1 (none): state 5 with 3 new rows gives -1, while state 1 with 3
// rows stays 1.
void ControlModel::SetRows(int id, std::vector<std::vector<std::string>> rows) {
    Control& c = Get(id);
    c.rows = std::move(rows);
    if (c.state >= static_cast<int64_t>(c.rows.size())) {
        c.state = -1;
    }
    dirty.insert(id);
}

// Also always dirty; the chosen item in state is left unchanged, even if the new list is shorter.
void ControlModel::SetItems(int id, std::vector<std::string> items) {
    Control& c = Get(id);
    c.items = std::move(items);
    dirty.insert(id);
}

const char* ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Tabs:
            return "tabs";
        case ControlKind::Text:
            return "text";
        case ControlKind::Label:
            return "label";
        case ControlKind::Check:
            return "check";
        case ControlKind::Dropdown:
            return "dropdown";
        case ControlKind::Editable:
            return "editable";
        case ControlKind::Button:
            return "button";
        case ControlKind::List:
            return "list";
        case ControlKind::Slider:
            return "slider";
        case ControlKind::Report:
            return "report";
        case ControlKind::Canvas:
            return "canvas";
        case ControlKind::Section:
            return "section";
    }
    // Reached only for a value outside the listed enumerators.
    return "text";
}

// An empty text clears the mark; the control is marked dirty only on a real change.
void ControlModel::SetRefusal(int id, const std::string& refusal) {
    Control& c = Get(id);
    if (c.refusal != refusal) {
        c.refusal = refusal;
        dirty.insert(id);
    }
}
