// The start-up sequence and the user actions that the toolkit or the batch driver forward.
#include <clocale>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/hub_window.h"
#include "app/main_window_controls.h"
#include "app/project_io.h"
#include "app/refresh_view.h"
#include "app/result_list.h"
#include "app/strength_window.h"
#include "design/design_fields.h"
#include "texts/text_table.h"

void StartUp(AppState& state, const TextTable& texts, Platform& platform,
             const std::vector<std::string>& args) {
    // Numbers are read and written with a point whatever the user's regional settings.
    std::setlocale(LC_NUMERIC, "C");

    // The toolkit may have sized the canvas already; the first fit must use that size.
    const double canvasWidth = state.canvasWidth;
    const double canvasHeight = state.canvasHeight;
    const double displayScale = state.view.displayScale;
    state = AppState{};
    state.canvasWidth = canvasWidth;
    state.canvasHeight = canvasHeight;
    state.view.displayScale = displayScale;
    state.texts = &texts;
    state.platform = &platform;
    state.design = StartDesign();
    BuildMainWindow(state);
    BuildStrengthWindow(state);
    BuildHubWindow(state);
    ShowDesign(state);

    // The program opens on the first combination of the default pair search.
    SearchPairModules(state);
    if (!state.pairRows.empty()) {
        state.ui.SetState(ctl::kPairList, 0);
        ApplyPairRow(state, 0);
    } else {
        RefreshView(state);
    }
    UpdateTitle(state);
    state.startDesign = state.design;
    // A project named on the command line: an argument that names no existing file with some
    // content is passed over; one that is not a project is reported by the loading.
    if (!args.empty()) {
        std::error_code error;
        const std::filesystem::path path(args.front());
        if (std::filesystem::is_regular_file(path, error) &&
            std::filesystem::file_size(path, error) > 0 && !error) {
            LoadProject(state, args.front());
        }
    }
}

void UserSetText(AppState& state, int id, const std::string& text) {
    // The widget already shows what the user typed: the model follows without marking it.
    state.ui.Get(id).text = text;
    HandleControlEvent(state, {id, EventKind::Change});
}

void UserChoose(AppState& state, int id, int64_t n) {
    state.ui.Get(id).state = n;
    HandleControlEvent(state, {id, EventKind::Change});
}

void UserClick(AppState& state, int id) {
    HandleControlEvent(state, {id, EventKind::Click});
}

void ResizeCanvas(AppState& state, double width, double height) {
    state.canvasWidth = width;
    state.canvasHeight = height;
    RefreshView(state);
}
