// Messages of the batch driver on standard error; questions answered from the queue of
// --answer arguments, otherwise Cancel where offered and No elsewhere; file dialogs answered
// from the queue of --answer-file arguments, otherwise cancelled.
#include "cli/console_platform.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

void ConsolePlatform::ShowMessage(const std::string& title, const std::string& text,
                                  MessageIcon icon, const std::string& detail) {
    std::cerr << title << ": " << text << '\n';
    if (!detail.empty()) {
        std::cerr << detail << '\n';
    }
    if (icon != MessageIcon::Information) {
        ++problemsShown;
    }
}

Answer ConsolePlatform::AskYesNo(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << '\n';
    if (answers.empty()) {
        return Answer::No;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer == Answer::Yes ? Answer::Yes : Answer::No;  // Yes or No is all it offers
}

Answer ConsolePlatform::AskYesNoCancel(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << '\n';
    if (answers.empty()) {
        return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string ConsolePlatform::NextFile() {
    if (files.empty()) {
        return "";
    }
    std::string file = files.front();
    files.pop_front();
    return file;
}

std::string ConsolePlatform::AskOpenFile(const std::string&, const std::string&,
                                         const std::string&) {
    return NextFile();
}

std::string ConsolePlatform::AskSaveFile(const std::string&, const std::string&,
                                         const std::string&) {
    return NextFile();
}

void ConsolePlatform::SetClipboardText(const std::string& text) {
    clipboard = text;
}

bool ConsolePlatform::OpenInViewer(const std::string& path) {
    // There is no viewer in a batch run; say which file would have been opened.
    std::cout << path << '\n';
    return true;
}

int ConsolePlatform::DesktopHeight() {
    return 0;
}

LocalDateTime ConsolePlatform::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string ConsolePlatform::ProgramFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "";
    }
    return exe.parent_path().string() + "/";
}

int ConsolePlatform::ShowPopupMenu(const std::vector<PopupItem>&) {
    return -1;
}

void ConsolePlatform::ShowAbout(const AboutContent&) {}
