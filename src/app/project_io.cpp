// Saving and opening projects: the controls written into a project file and read back, the
// searches run again, the stored rows chosen again, and the user asked before anything is
// lost.
#include "app/project_io.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/platform.h"
#include "app/refresh_report.h"
#include "app/refresh_view.h"
#include "app/result_list.h"
#include "app/tab_updates.h"
#include "base/safe_file.h"
#include "design/design_fields.h"
#include "format/format.h"
#include "project/project_file.h"
#include "texts/text_table.h"

namespace {

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

void ShowError(AppState& state, TextId text, const std::string& piece) {
    const TextTable& texts = *state.texts;
    state.platform->ShowMessage(texts(TextId::kMessageTitle), Fill(texts(text), {piece}),
                                MessageIcon::Error);
}

std::optional<StoredRow> AppliedRow(const std::vector<ModuleRow>& rows, int64_t selected,
                                    const Quantity& x1) {
    if (selected < 0 || selected >= static_cast<int64_t>(rows.size())) {
        return std::nullopt;
    }
    const ModuleRow& row = rows[static_cast<size_t>(selected)];
    return StoredRow{row.module, row.z1, row.z2, row.beta, x1.text};
}

// Everything the file keeps: the stored inputs of the design in table order, the tab, the
// applied rows.
ProjectContent ContentOf(const AppState& state) {
    const Design& design = state.design;
    ProjectContent content;
    content.tab = static_cast<int64_t>(design.tab);
    for (const DesignField& field : DesignFields()) {
        if (*field.group == '\0') {
            continue;  // kept with its row
        }
        if (field.rule == FieldRule::Choice) {
            content.entries.push_back({field.group, field.key, field.choice(design)});
        } else {
            content.entries.push_back({field.group, field.key, field.text(design)});
        }
    }
    content.pairRow = AppliedRow(state.pairRows, state.pairSel, design.pair.x1);
    content.internalRow = AppliedRow(state.internalRows, state.internalSel, design.internal.x1);
    return content;
}

// The row of a new search that matches a stored one, or -1.
int64_t FindStoredRow(const std::vector<ModuleRow>& rows, const StoredRow& stored) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const ModuleRow& row = rows[i];
        if (std::fabs(row.module - stored.module) < 1e-9 && row.z1 == stored.z1 &&
            row.z2 == stored.z2 && std::fabs(row.beta - stored.beta) < 1e-5) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

// The label a user sees in front of a field: its own, or that of its row.
std::string FieldLabel(const AppState& state, int id) {
    const Control& control = state.ui.Get(id);
    if (!control.rowLabel.empty()) {
        return control.rowLabel;
    }
    for (const auto& [otherId, other] : state.ui.controls) {
        if (other.window == control.window && other.page == control.page &&
            other.row == control.row && !other.rowLabel.empty()) {
            return other.rowLabel;
        }
    }
    return control.text;
}

// Reads the stored values into the design and shows them. A text outside its field's range
// is shown refused, as if it had been typed, and the design takes the value a new program
// starts with, not that of the design open before; its label is added to `refused`.
void ApplyStoredFields(AppState& state, const ProjectDocument& document,
                       std::vector<std::string>& refused) {
    Design& design = state.design;
    for (const DesignField& field : DesignFields()) {
        if (*field.group == '\0') {
            continue;
        }
        if (field.rule == FieldRule::Choice) {
            field.setChoice(
                design, ReadProjectInteger(document, field.group, field.key, field.choice(design)));
            if (state.ui.Has(field.id)) {
                state.ui.SetState(field.id, field.choice(design));
            }
            continue;
        }
        const std::string text =
            ReadProjectText(document, field.group, field.key, field.text(design));
        if (AcceptsText(field, text)) {
            field.setText(design, text);
        } else {
            field.setText(design, field.text(state.startDesign));
        }
        if (state.ui.Has(field.id)) {
            state.ui.SetText(field.id, text);
            if (!TakeInput(state, field.id)) {
                refused.push_back(FieldLabel(state, field.id));
            }
        }
    }
}

// The program types a stored text into a field: taken into the design when accepted, shown
// refused otherwise.
void TypeStoredText(AppState& state, int id, const std::string& text) {
    state.ui.SetText(id, text);
    TakeInput(state, id);
}

// The pair of the stored row, or the first row of the new search when it is gone.
void RestorePairRow(AppState& state, const StoredRow& stored) {
    SearchPairModules(state);
    int64_t index = FindStoredRow(state.pairRows, stored);
    bool keepX1 = stored.x1Stored;
    if (index < 0 && !state.pairRows.empty()) {
        index = 0;
        keepX1 = false;  // the stored shift belonged to another row
    }
    if (index < 0) {
        // No row to show: the report and the drawing of the previous design go with it.
        state.viewMode = ViewMode::None;
        RefreshReport(state);
        RefreshView(state);
        return;
    }
    state.ui.SetState(ctl::kPairList, index);
    ApplyPairRow(state, index);
    if (keepX1) {
        TypeStoredText(state, ctl::kPairX1, stored.x1);
        UpdatePairTab(state, true);
    }
}

// The stored internal row is chosen again but not applied until its tab is shown.
void RestoreInternalRow(AppState& state, const StoredRow& stored) {
    SearchInternalModules(state, true);
    const int64_t index = FindStoredRow(state.internalRows, stored);
    if (index < 0) {
        return;
    }
    state.ui.SetState(ctl::kInternalList, index);
    state.internalSel = index;
    // The shift the row would be applied with, in use when the stored one is refused.
    SetInputText(
        state, ctl::kInternalX1,
        FormatFixed(InternalPinionShift(state, state.internalRows[static_cast<size_t>(index)]), 4));
    if (stored.x1Stored) {
        TypeStoredText(state, ctl::kInternalX1, stored.x1);
    }
}

void ShowStoredTab(AppState& state, int64_t tab) {
    if (tab < 0 || tab > 3) {
        tab = 0;
    }
    state.ui.SetState(ctl::kTabs, tab);
    state.design.tab = static_cast<GearTab>(tab);
    switch (static_cast<GearTab>(tab)) {
        case GearTab::Single:
            UpdateSingleTab(state, true);
            break;
        case GearTab::Rack:
            UpdateRackTab(state, true);
            break;
        case GearTab::Internal:
            if (state.internalSel < 0 && !state.internalRows.empty()) {
                state.ui.SetState(ctl::kInternalList, 0);
                ApplyInternalRow(state, 0);
            }
            if (state.internalSel >= 0) {
                UpdateInternalTab(state, true);
            }
            break;
        case GearTab::Pair:
            break;
    }
}

}  // namespace

bool SaveProjectTo(AppState& state, const std::string& path) {
    const std::string bytes = WriteProject(ContentOf(state));
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error)) {
        const TextTable& texts = *state.texts;
        state.platform->ShowMessage(texts(TextId::kMessageTitle),
                                    Fill(texts(TextId::kProjectWriteError), {path}),
                                    MessageIcon::Error, error);
        return false;
    }
    state.projectPath = path;
    state.modified = false;
    UpdateTitle(state);
    return true;
}

bool SaveProject(AppState& state, bool saveAs) {
    const TextTable& texts = *state.texts;
    std::string path = state.projectPath;
    if (path.empty() || saveAs) {
        const std::string suggested =
            state.projectPath.empty() ? texts(TextId::kProjectDefaultName) : state.projectPath;
        path = state.platform->AskSaveFile(texts(TextId::kProjectSaveTitle),
                                           texts(TextId::kProjectSaveFilter), suggested);
        if (path.empty()) {
            return false;
        }
        if (std::filesystem::path(path).extension().empty()) {
            path += ".ruv";
        }
        std::error_code error;
        if (std::filesystem::exists(path, error) && path != state.projectPath) {
            const Answer answer =
                state.platform->AskYesNo(texts(TextId::kMessageTitle),
                                         Fill(texts(TextId::kProjectOverwrite), {FileName(path)}));
            if (answer != Answer::Yes) {
                return false;
            }
        }
    }
    return SaveProjectTo(state, path);
}

bool ConfirmDiscard(AppState& state) {
    if (!state.modified) {
        return true;
    }
    const TextTable& texts = *state.texts;
    switch (state.platform->AskYesNoCancel(texts(TextId::kMessageTitle),
                                           texts(TextId::kProjectConfirmDiscard))) {
        case Answer::Yes:
            return SaveProject(state, false);
        case Answer::No:
            return true;
        case Answer::Cancel:
            return false;
    }
    return false;
}

void OpenProject(AppState& state) {
    if (!ConfirmDiscard(state)) {
        return;
    }
    const TextTable& texts = *state.texts;
    const std::string path = state.platform->AskOpenFile(
        texts(TextId::kProjectOpenTitle), texts(TextId::kProjectOpenFilter), state.projectPath);
    if (!path.empty()) {
        LoadProject(state, path);
    }
}

bool LoadProject(AppState& state, const std::string& path) {
    std::string bytes;
    std::string error;
    const FileReadStatus status = ReadFileLimited(path, kMaxProjectFileBytes, &bytes, &error);
    if (status == FileReadStatus::CannotOpen) {
        const TextTable& texts = *state.texts;
        state.platform->ShowMessage(texts(TextId::kMessageTitle),
                                    Fill(texts(TextId::kProjectOpenError), {path}),
                                    MessageIcon::Error, error);
        return false;
    }
    const ProjectReadResult file =
        status == FileReadStatus::Read ? ReadProject(bytes) : ProjectReadResult{};
    if (!file.isProject) {
        ShowError(state, TextId::kProjectNotAProject, FileName(path));
        return false;  // the design stays as it was
    }

    std::vector<std::string> refused;
    ApplyStoredFields(state, file.document, refused);
    const TextTable& texts = *state.texts;
    if (state.ui.Has(ctl::kStrengthLoadLabel) && state.ui.Has(ctl::kStrengthLoadChoice)) {
        state.ui.SetText(
            ctl::kStrengthLoadLabel,
            texts(state.design.strength.loadKind == LoadKind::Torque ? TextId::kLoadLabelTorque
                                                                     : TextId::kLoadLabelPower));
    }
    state.rotationAngle = 0.0;
    RestorePairRow(state, file.pairRow);
    RestoreInternalRow(state, file.internalRow);
    ShowStoredTab(state, file.tab);

    // The loaded project is the file: nothing is unsaved yet.
    state.projectPath = path;
    state.modified = false;
    UpdateTitle(state);
    if (!refused.empty()) {
        std::string list;
        for (const std::string& label : refused) {
            list += (list.empty() ? "" : "\r\n") + label;
        }
        state.platform->ShowMessage(
            texts(TextId::kMessageTitle),
            Fill(texts(TextId::kProjectValuesRefused), {FileName(path), list}),
            MessageIcon::Warning);
    }
    return true;
}
