// The platform of the batch driver: messages go to standard error; questions and file dialogs
// take the answers queued by the command line, and are declined when there are none.
#pragma once

#include <deque>
#include <string>

#include "app/platform.h"

class ConsolePlatform : public Platform {
  public:
    using Platform::ShowMessage;
    // The detail, when there is one, follows on a line of its own.
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon,
                     const std::string& detail) override;
    Answer AskYesNo(const std::string& title, const std::string& text) override;
    Answer AskYesNoCancel(const std::string& title, const std::string& text) override;
    std::string AskOpenFile(const std::string& title, const std::string& filter,
                            const std::string& startPath) override;
    std::string AskSaveFile(const std::string& title, const std::string& filter,
                            const std::string& suggestedName) override;
    void SetClipboardText(const std::string& text) override;
    bool OpenInViewer(const std::string& path) override;
    int DesktopHeight() override;
    LocalDateTime Now() override;
    std::string ProgramFolder() override;
    int ShowPopupMenu(const std::vector<PopupItem>& items) override;
    void ShowAbout(const AboutContent& content) override;

    std::string clipboard;       // what the strength window's copy would have put on the clipboard
    std::deque<Answer> answers;  // for the next questions, in order
    std::deque<std::string> files;  // for the next file dialogs, in order
    int problemsShown = 0;          // warnings and errors shown so far

  private:
    std::string NextFile();
};
