// The table of the design's inputs, generated from design/fields.def.
#include "design/design_fields.h"

#include <cmath>

#include "format/format.h"
#include "texts/text_table.h"

namespace {

// Text-backed fields keep the typed text and its parsed value together, so a project file can give
// back the exact text.
void StoreText(Quantity& field, const std::string& text) {
    field.text = text;
    field.value = ParseNumber(text);
}
void StoreText(Angle& field, const std::string& text) {
    field.text = text;
    field.degrees = ParseNumber(text);
}
void StoreText(Count& field, const std::string& text) {
    field.text = text;
    field.value = ParseInteger(text);
}
// Choice fields take no text; this overload lets the generated setter compile for every member
// type.
template <class E>
void StoreText(E&, const std::string&) {}

const std::string& TextOf(const Quantity& field) {
    return field.text;
}
const std::string& TextOf(const Angle& field) {
    return field.text;
}
const std::string& TextOf(const Count& field) {
    return field.text;
}
// Choice fields have no text, so the generated getter returns an empty string for them.
template <class E>
std::string TextOf(const E&) {
    return "";
}

// Number fields ignore a choice, which keeps the generated choice setter valid for every row.
void StoreChoice(Quantity&, int64_t) {}
void StoreChoice(Angle&, int64_t) {}
void StoreChoice(Count&, int64_t) {}
template <class E>
void StoreChoice(E& field, int64_t item) {
    SetChoice(field, item);
}

// Number fields report choice 0.
int64_t ChoiceValue(const Quantity&) {
    return 0;
}
int64_t ChoiceValue(const Angle&) {
    return 0;
}
int64_t ChoiceValue(const Count&) {
    return 0;
}
template <class E>
int64_t ChoiceValue(const E& field) {
    return ChoiceOf(field);
}

// Control rows that hold no design input expand to nothing, so only inputs become table entries.
#define DENTARO_CONTROL(Name, id, window, kind, route, on, tab)
// Each input row becomes a DesignField whose four captureless lambdas convert to the function
// pointers and reach d.member. Overload resolution picks the text or choice behaviour by the
// member's type.
#define DENTARO_INPUT(Name, id, window, kind, group, key, initial, unit, rule, min, max, member, \
                      route, on, tab, refit)                                                     \
    {#Name,                                                                                      \
     id,                                                                                         \
     group,                                                                                      \
     key,                                                                                        \
     initial,                                                                                    \
     FieldRule::rule,                                                                            \
     min,                                                                                        \
     max,                                                                                        \
     [](Design& d, const std::string& t) { StoreText(d.member, t); },                            \
     [](const Design& d) { return std::string(TextOf(d.member)); },                              \
     [](Design& d, int64_t v) { StoreChoice(d.member, v); },                                     \
     [](const Design& d) { return ChoiceValue(d.member); }},

// Built on first use, so that tables of other files may be built from it at start.
const std::vector<DesignField>& Table() {
    // A function-local static is built on the first call, and its initialisation is thread-safe.
    static const std::vector<DesignField> fields = {
#include "design/fields.def"
    };
    return fields;
}

#undef DENTARO_INPUT
#undef DENTARO_CONTROL

// Two rows with one id would give two cases of one value: the table does not compile.
#define DENTARO_CONTROL(Name, id, window, kind, route, on, tab) case id:
// Every row, control or input, becomes a case label, so a repeated id is a duplicate case and
// fails to compile.
#define DENTARO_INPUT(Name, id, window, kind, group, key, initial, unit, rule, min, max, member, \
                      route, on, tab, refit)                                                     \
    case id:
// The return value carries no meaning; the switch exists only for its compile-time check of the
// case labels.
constexpr bool IdsAreUnique(int probe) {
    switch (probe) {
#include "design/fields.def"
        return true;
        default:
            return true;
    }
}
#undef DENTARO_INPUT
#undef DENTARO_CONTROL
// The static_assert makes the compiler instantiate the switch, and with it the duplicate-case
// check.
static_assert(IdsAreUnique(0));

}  // namespace

const std::vector<DesignField>& DesignFields() {
    return Table();
}

const DesignField* FindDesignField(int id) {
    // Linear search that returns the first row with the id.
    for (const DesignField& field : Table()) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

bool AcceptsText(const DesignField& field, const std::string& text) {
    // Choice and Free fields take any text; Free values are checked where they are used.
    if (field.rule == FieldRule::Choice || field.rule == FieldRule::Free) {
        return true;
    }
    const bool whole = field.rule == FieldRule::Whole;
    const bool zeroAllowed = field.rule == FieldRule::NumberOrZero;
    if (!StartsWithNumber(text, whole)) {
        // Only blanks (spaces or tabs): an empty field, which means 0 where 0 may be held.
        const bool emptyMeansZero = zeroAllowed || (field.minimum <= 0.0 && field.maximum >= 0.0);
        // Blanks only count as an empty field, and are accepted when 0 is allowed. For example,
        // NumberOrZero, or a range of -5 to 5, accepts "  ", while a Number field from 0.5 to 10
        // refuses it.
        return text.find_first_not_of(" \t") == std::string::npos && emptyMeansZero;
    }
    // Whole fields are read as integers and widened, so they compare against the same double
    // bounds.
    const double value = whole ? static_cast<double>(ParseInteger(text)) : ParseNumber(text);
    // Infinite or NaN results are refused before the range test.
    if (!std::isfinite(value)) {
        return false;
    }
    // An exact 0 passes a NumberOrZero field even when its minimum is, say, 0.1.
    if (zeroAllowed && value == 0.0) {
        return true;
    }
    // Both bounds are inclusive.
    return value >= field.minimum && value <= field.maximum;
}

std::string RefusalText(const DesignField& field, const TextTable& texts) {
    // The bounds are shown with up to six decimals, trimmed by FormatTrimmed.
    const std::string low = FormatTrimmed(field.minimum, 6);
    const std::string high = FormatTrimmed(field.maximum, 6);
    if (field.rule == FieldRule::Whole) {
        // Whole fields use their own wording. NumberOrZero fields use a message that also mentions
        // 0, and every other field uses the plain range message.
        return Fill(texts(TextId::kRefusedWhole), {low, high});
    }
    return Fill(texts(field.rule == FieldRule::NumberOrZero ? TextId::kRefusedRangeOrZero
                                                            : TextId::kRefusedRange),
                {low, high});
}

Design StartDesign() {
    Design design;
    for (const DesignField& field : Table()) {
        if (field.rule == FieldRule::Choice) {
            // A choice's initial text is an item number, parsed here into the enum or bool.
            field.setChoice(design, ParseInteger(field.initial));
        } else {
            // Text fields go through setText, so their starting text and value come from one parse
            // and always agree.
            field.setText(design, field.initial);
        }
    }
    return design;
}
