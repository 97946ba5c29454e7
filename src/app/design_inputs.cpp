// Typed inputs into the design, and the design back into the controls.
#include "app/design_inputs.h"

#include "design/design_fields.h"

// A control that is no design field, or is not in the model, counts as accepted, so its event
// still reaches its route. A choice is taken from the control's state without any range check.
bool TakeInput(AppState& state, int id) {
    const DesignField* field = FindDesignField(id);
    if (field == nullptr || !state.ui.Has(id)) {
        return true;
    }
    Control& control = state.ui.Get(id);
    if (field->rule == FieldRule::Choice) {
        field->setChoice(state.design, control.state);
        return true;
    }
    // On refusal the control keeps the typed text and the design keeps its last accepted value;
    // only the mark changes.
    if (AcceptsText(*field, control.text)) {
        field->setText(state.design, control.text);
        state.ui.SetRefusal(id, "");
        return true;
    }
    state.ui.SetRefusal(id, RefusalText(*field, *state.texts));
    return false;
}

// Ids without a control in the model count as not refused.
bool NoneRefused(const AppState& state, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (state.ui.Has(id) && !state.ui.Get(id).refusal.empty()) {
            return false;
        }
    }
    return true;
}

void SetInputText(AppState& state, int id, const std::string& text) {
    if (const DesignField* field = FindDesignField(id)) {
        field->setText(state.design, text);
    }
    state.ui.SetText(id, text);
    state.ui.SetRefusal(id, "");
}

void SetInputChoice(AppState& state, int id, int64_t item) {
    if (const DesignField* field = FindDesignField(id)) {
        field->setChoice(state.design, item);
    }
    state.ui.SetState(id, item);
}

// Controls not in the model are skipped. The setters mark dirty only on change; SetText also
// clears any refusal mark, but a choice field's mark stays.
void ShowDesign(AppState& state) {
    for (const DesignField& field : DesignFields()) {
        if (!state.ui.Has(field.id)) {
            continue;
        }
        if (field.rule == FieldRule::Choice) {
            state.ui.SetState(field.id, field.choice(state.design));
        } else {
            state.ui.SetText(field.id, field.text(state.design));
        }
    }
}
