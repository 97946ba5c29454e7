// The toolkit-free model of every control of every window: the truth that the Qt layer
// mirrors and that the command-line driver and the tests read and drive.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class ControlKind {
    Tabs,
    Text,
    Label,
    Check,
    Dropdown,
    Editable,
    Button,
    List,
    Slider,
    Report,
    Canvas,
    Section
};

// Where a control sits in its row of the left column. Label: a label control in the label
// column, for a row label that the program changes.
enum class Slot { Full, Field, LeftHalf, RightHalf, Label };

struct Control {
    int id = 0;
    int window = 0;  // 0 main, 1 strength, 2 hub
    ControlKind kind = ControlKind::Text;
    int page = -1;  // tab page 0-3 of the main window, -1 outside the tab panel
    int row = 0;    // row within its page or group, in layout order
    Slot slot = Slot::Field;
    std::string
        rowLabel;      // the label in front of the row ("" none); set on the first control of a row
    std::string text;  // text field, editable drop-down, label, button, check box, section title
    int64_t state = 0;    // check box 0/1, drop-down item, slider position, tab, list row (-1 none)
    int64_t minimum = 0;  // slider range
    int64_t maximum = 0;
    std::vector<std::string> items;              // drop-down items, tab names, list column titles
    std::vector<std::vector<std::string>> rows;  // result list rows
    std::vector<int> columnWidths;               // result list columns, points at 15 px font height
    bool enabled = true;
    std::string tooltip;
    // Non-empty while the field holds a refused input: the field is framed in red and this
    // text (the allowed range) replaces the tooltip until the input is corrected.
    std::string refusal;
    uint32_t labelColour = 0;  // background colour 0xRRGGBB of a label, 0 = default
    int heightLines = 1;       // labels and notes spanning several text lines
};

// Every control, by id; records which controls the program changed so the toolkit can follow.
struct ControlModel {
    std::map<int, Control> controls;
    std::set<int> dirty;  // ids changed by the program since the toolkit last synchronised

    Control& Add(Control control);
    bool Has(int id) const { return controls.count(id) != 0; }
    Control& Get(int id);
    const Control& Get(int id) const;

    // Changes made by the program: they mark the control dirty, never send an event.
    void SetText(int id, const std::string& text);
    void SetState(int id, int64_t state);
    void SetEnabled(int id, bool enabled);
    void SetRows(int id, std::vector<std::vector<std::string>> rows);
    void SetItems(int id, std::vector<std::string> items);
    void SetRefusal(int id, const std::string& refusal);
};

// Ids of windows.
inline constexpr int kMainWindow = 0;
inline constexpr int kStrengthWindow = 1;
inline constexpr int kHubWindow = 2;

// Menu items and shortcuts.
inline constexpr int kMenuOpen = 100;
inline constexpr int kMenuSave = 101;
inline constexpr int kMenuUserGuide = 102;
inline constexpr int kMenuAbout = 103;

// Kind names as the command-line driver prints them.
const char* ControlKindName(ControlKind kind);
