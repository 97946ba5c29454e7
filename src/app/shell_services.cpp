// Small services of the main window: the modified mark, the title, the user guide, About,
// and reading the fields as numbers.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/platform.h"
#include "format/format.h"
#include "texts/text_table.h"

void MarkModified(AppState& state) {
    if (!state.modified) {
        state.modified = true;
        UpdateTitle(state);
    }
}

void UpdateTitle(AppState& state) {
    const TextTable& texts = *state.texts;
    std::string name = texts(TextId::kTitleNewProject);
    if (!state.projectPath.empty()) {
        name = std::filesystem::path(state.projectPath).filename().string();
    }
    std::string title = texts(TextId::kTitlePrefix) + name;
    if (state.modified) {
        title += texts(TextId::kTitleModifiedMark);
    }
    title += texts(TextId::kTitleSuffix);
    state.windows[kMainWindow].title = title;
}

namespace {

// A guide counts only when it exists with some content; an empty file is treated as missing.
bool IsUsableFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 0;
}

std::string CurrentFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        return "";
    }
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/') {
        text += '/';
    }
    return text;
}

// Where an installed program keeps its guides, relative to its own folder: the build hands over
// the path from the programs' folder to the data folder (bin/ to share/dentaro/).
#ifndef DENTARO_GUIDE_DIR_FROM_PROGRAM
#define DENTARO_GUIDE_DIR_FROM_PROGRAM "../share/dentaro"
#endif

// The folders searched for the user guide, in order.
std::vector<std::string> HelpFolders(const std::string& programFolder,
                                     const std::string& currentFolder) {
    std::vector<std::string> folders;
    if (!programFolder.empty()) {
        // The build tree keeps the guides beside the programs; an installed or unpacked copy
        // keeps them in its data folder, found from the program's own folder, so that the tree
        // works wherever it lies.
        folders.push_back(programFolder);
        std::string installed =
            (std::filesystem::path(programFolder) / DENTARO_GUIDE_DIR_FROM_PROGRAM)
                .lexically_normal()
                .string();
        if (!installed.empty() && installed.back() != '/') {
            installed += '/';
        }
        folders.push_back(installed);
    }
    if (!currentFolder.empty()) {
        folders.push_back(currentFolder);
    }
    return folders;
}

}  // namespace

void ShowHelp(AppState& state) {
    const TextTable& texts = *state.texts;
    const std::string& file = texts(TextId::kHelpFileName);
    for (const std::string& folder :
         HelpFolders(state.platform->ProgramFolder(), CurrentFolder())) {
        const std::string path = folder + file;
        if (IsUsableFile(path)) {
            // Without a viewer on the system the guide is there but cannot be shown: say
            // where it is, so that the user can open it by hand.
            if (!state.platform->OpenInViewer(path)) {
                state.platform->ShowMessage(texts(TextId::kMessageTitle),
                                            Fill(texts(TextId::kHelpCannotOpen), {path}),
                                            MessageIcon::Warning);
            }
            return;
        }
    }
    state.platform->ShowMessage(texts(TextId::kMessageTitle),
                                Fill(texts(TextId::kHelpMissing), {file}), MessageIcon::Warning);
}

void ShowAbout(AppState& state) {
    const TextTable& texts = *state.texts;
    AboutContent content;
    content.title = texts(TextId::kAboutTitle);
    content.name = texts(TextId::kAboutName);
    content.maker = texts(TextId::kAboutMaker);
    content.credit1 = texts(TextId::kAboutCredit1);
    content.credit2 = texts(TextId::kAboutCredit2);
    content.caption = texts(TextId::kAboutCaption);
    content.toolchain = texts(TextId::kAboutToolchain);
    content.closeText = texts(TextId::kAboutClose);
    state.platform->ShowAbout(content);
}
