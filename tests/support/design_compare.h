// What makes two states the same design for a user who saved one and opened the other: the
// active tab, every stored field as shown (text or choice, and whether it is refused), the
// profile shifts typed beside the result lists, the applied rows, the lists and the report.
#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"
#include "texts/text_table.h"

namespace design_compare {

inline std::string Rows(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const std::string& cell : row) {
            text += cell + " ";
        }
        text += "\n";
    }
    return text;
}

// The stored fields and the two shift fields that travel with the applied rows.
inline std::vector<int> ComparedFields(const AppState& state) {
    std::vector<int> ids;
    for (const ProjectField& field : state.fieldTable) {
        ids.push_back(field.control);
    }
    ids.push_back(ctl::kPairX1);
    ids.push_back(ctl::kInternalX1);
    return ids;
}

// A field's text without the blanks around it, which a project file does not keep.
inline std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos
               ? ""
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first difference between one control of two states, text, choice or refusal mark.
inline std::string ControlDifference(const AppState& saved, const AppState& opened, int id) {
    if (!saved.ui.Has(id) || !opened.ui.Has(id)) {
        return "";
    }
    const Control& a = saved.ui.Get(id);
    const Control& b = opened.ui.Get(id);
    if (Trimmed(a.text) != Trimmed(b.text) || a.state != b.state) {
        return "control " + std::to_string(id) + " '" + a.text + "' (" + std::to_string(a.state) +
               ") came back as '" + b.text + "' (" + std::to_string(b.state) + ")";
    }
    // A text with blanks around it comes back without them, and may then pass where the
    // blanks made it fail (a lone tab in a decimal field).
    if (a.refusal.empty() != b.refusal.empty() && Trimmed(a.text) == a.text) {
        return "control " + std::to_string(id) + " '" + a.text + "' refused " +
               (a.refusal.empty() ? "after" : "before") + " the round trip only";
    }
    return "";
}

// With a DIN 6885 keyway the key width and depth fields show the size the table gives the
// bore of the gear last drawn: the program's answer, not an input of the design.
inline bool DinKeySizeShown(const AppState& state, int id) {
    for (const HubGearControls& ids : kHubGearControls) {
        if ((id == ids.keyWidth || id == ids.keyDepth) && state.ui.Get(ids.keyway).state == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace design_compare

// The first difference between the inputs of two states, as the user sees them: tab, the
// texts and choices of the stored fields and their refusal marks; "" when there is none.
inline std::string FieldDifference(const AppState& saved, const AppState& opened) {
    if (saved.ui.Get(ctl::kTabs).state != opened.ui.Get(ctl::kTabs).state) {
        return "tab " + std::to_string(saved.ui.Get(ctl::kTabs).state) + " came back as " +
               std::to_string(opened.ui.Get(ctl::kTabs).state);
    }
    for (const ProjectField& field : saved.fieldTable) {
        if (design_compare::DinKeySizeShown(saved, field.control)) {
            continue;
        }
        if (std::string d = design_compare::ControlDifference(saved, opened, field.control);
            !d.empty()) {
            return d;
        }
    }
    return "";
}

// The first difference between the results of two states: the applied rows with their typed
// profile shifts, the lists and the report; "" when there is none. `internalList`: the Internal
// tab's list counts too (it does once a row of it has been applied or the tab is shown).
inline std::string ResultDifference(const AppState& saved, const AppState& opened,
                                    bool internalList) {
    if (saved.pairSel != opened.pairSel) {
        return "pair row " + std::to_string(saved.pairSel) + " came back as " +
               std::to_string(opened.pairSel);
    }
    const std::string pairRows = design_compare::Rows(saved.ui.Get(ctl::kPairList).rows);
    if (pairRows != design_compare::Rows(opened.ui.Get(ctl::kPairList).rows)) {
        return "the pair list changed; it was:\n" + pairRows;
    }
    if (saved.pairSel >= 0) {
        if (std::string d = design_compare::ControlDifference(saved, opened, ctl::kPairX1);
            !d.empty()) {
            return d;
        }
    }
    if (internalList) {
        if (saved.internalSel != opened.internalSel) {
            return "internal row " + std::to_string(saved.internalSel) + " came back as " +
                   std::to_string(opened.internalSel);
        }
        const std::string rows = design_compare::Rows(saved.ui.Get(ctl::kInternalList).rows);
        if (rows != design_compare::Rows(opened.ui.Get(ctl::kInternalList).rows)) {
            return "the internal list changed; it was:\n" + rows;
        }
        if (saved.internalSel >= 0) {
            if (std::string d = design_compare::ControlDifference(saved, opened, ctl::kInternalX1);
                !d.empty()) {
                return d;
            }
        }
    }
    const std::string& report = saved.ui.Get(ctl::kReport).text;
    // A gear that cannot be made keeps showing the figures of the last gear that could, in
    // this session: a file opened elsewhere cannot know them. Its verdict must come back.
    const std::string& invalid = (*saved.texts)(TextId::kRepInvalidGeometry);
    if (report.find(invalid) != std::string::npos) {
        if (opened.ui.Get(ctl::kReport).text.find(invalid) == std::string::npos) {
            return "the verdict of a gear that cannot be made did not come back";
        }
        return "";
    }
    if (report != opened.ui.Get(ctl::kReport).text) {
        return "the report changed; it was:\n" + report + "\nand came back as:\n" +
               opened.ui.Get(ctl::kReport).text;
    }
    return "";
}
