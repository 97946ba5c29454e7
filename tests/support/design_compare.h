// What makes two states the same design for a user who saved one and opened the other: the
// active tab, every stored input of the design (text or choice), the profile shifts typed beside
// the result lists, the applied rows, the lists and the report.
#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"
#include "design/design_fields.h"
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

// The stored fields and the two shift fields that travel with the applied rows: every input
// of the design.
inline std::vector<int> ComparedFields(const AppState&) {
    std::vector<int> ids;
    for (const DesignField& field : DesignFields()) {
        ids.push_back(field.id);
    }
    return ids;
}

// A field's text without the blanks around it, which a project file does not keep.
inline std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos
               ? ""
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first difference between one input of two designs, its text or its choice.
inline std::string InputDifference(const Design& saved, const Design& opened,
                                   const DesignField& field) {
    if (field.rule == FieldRule::Choice) {
        if (field.choice(saved) != field.choice(opened)) {
            return std::string(field.name) + " " + std::to_string(field.choice(saved)) +
                   " came back as " + std::to_string(field.choice(opened));
        }
        return "";
    }
    if (Trimmed(field.text(saved)) != Trimmed(field.text(opened))) {
        return std::string(field.name) + " '" + field.text(saved) + "' came back as '" +
               field.text(opened) + "'";
    }
    return "";
}

}  // namespace design_compare

// The first difference between the inputs of two states: the tab and the values the designs
// hold for the stored fields (a refused text is not part of the design); "" when there is none.
inline std::string FieldDifference(const AppState& saved, const AppState& opened) {
    if (saved.design.tab != opened.design.tab) {
        return "tab " + std::to_string(static_cast<int>(saved.design.tab)) + " came back as " +
               std::to_string(static_cast<int>(opened.design.tab));
    }
    for (const DesignField& field : DesignFields()) {
        if (*field.group == '\0') {
            continue;
        }
        if (std::string d = design_compare::InputDifference(saved.design, opened.design, field);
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
        if (std::string d = design_compare::InputDifference(saved.design, opened.design,
                                                            *FindDesignField(ctl::kPairX1));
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
            if (std::string d = design_compare::InputDifference(saved.design, opened.design,
                                                                *FindDesignField(ctl::kInternalX1));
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
