// The inputs of the design as a table: for each, its control id and name, where a project file
// keeps it, the text a new program starts with, the range a typed value must lie in, and how it
// is read from and written into the design. One row per input in design/fields.def.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/design.h"

struct TextTable;

// What a typed value must be.
enum class FieldRule {
    Number,        // a number from minimum to maximum
    NumberOrZero,  // 0, or a number from minimum to maximum
    Whole,         // a whole number from minimum to maximum
    Free,          // any number; checked where it is used
    Choice         // a drop-down item, check box or slider position
};

struct DesignField {
    const char* name;   // the control's name, e.g. "PairRatio"
    int id;             // the control's id
    const char* group;  // project file group and key; "" when the file keeps it elsewhere
    const char* key;
    const char* initial;  // the text (or item number) a new program starts with
    FieldRule rule;
    double minimum;
    double maximum;
    void (*setText)(Design&, const std::string&);
    std::string (*text)(const Design&);
    void (*setChoice)(Design&, int64_t);
    int64_t (*choice)(const Design&);
};

// Every input in the order of the table (the order of a project file).
const std::vector<DesignField>& DesignFields();
// The input shown by control `id`, or nullptr for a control that holds none.
const DesignField* FindDesignField(int id);

// Whether a typed text is a value the field takes. Only blanks: an empty field, taken where
// 0 is a value the field may hold.
bool AcceptsText(const DesignField& field, const std::string& text);
// What a refused field says: its allowed range.
std::string RefusalText(const DesignField& field, const TextTable& texts);

// The design a new program starts with.
Design StartDesign();
