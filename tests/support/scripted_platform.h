// A platform for tests: records what the program would show and answers from a script.
#pragma once

#include <string>
#include <vector>

#include "app/platform.h"

// A test double of Platform that shows nothing: each call that would show something is appended to
// one of the public vectors below, and each question is answered from a public field that the test
// sets before it acts, so the test can check afterwards what the program showed and in what order.
class ScriptedPlatform : public Platform {
  public:
    // One entry per ShowMessage, AskYesNo or AskYesNoCancel call, kept in call order in
    // `messages`.
    struct Message {
        std::string title;
        std::string text;
        MessageIcon icon;
        std::string detail;  // the reason shown beneath the text, "" for none
    };

    using Platform::ShowMessage;
    // The using declaration above keeps the base class's other ShowMessage overloads callable
    // through this class, because declaring this override would otherwise hide them.
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon,
                     const std::string& detail) override {
        messages.push_back({title, text, icon, detail});
    }
    // A question is recorded like a message, with the Information icon and no detail, so one
    // vector holds questions and notices in the order they came; the reply is whatever
    // `yesNoAnswer` holds at the time of the call.
    Answer AskYesNo(const std::string& title, const std::string& text) override {
        messages.push_back({title, text, MessageIcon::Information, ""});
        return yesNoAnswer;
    }
    Answer AskYesNoCancel(const std::string& title, const std::string& text) override {
        messages.push_back({title, text, MessageIcon::Information, ""});
        return yesNoCancelAnswer;
    }
    // Only the start path is kept; the title and filter are dropped. Returns `openFile`, which
    // stays empty unless a test sets it.
    std::string AskOpenFile(const std::string&, const std::string&,
                            const std::string& startPath) override {
        openStart = startPath;
        return openFile;
    }
    // Every call adds a SaveDialog entry, so a test can check both the suggested name and how many
    // save dialogs appeared.
    std::string AskSaveFile(const std::string& title, const std::string& filter,
                            const std::string& suggestedName) override {
        saveDialogs.push_back({title, filter, suggestedName});
        return saveFile;
    }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    // Records the path even when `viewerWorks` is false, so a test can see that opening was tried
    // and failed.
    bool OpenInViewer(const std::string& path) override {
        opened.push_back(path);
        return viewerWorks;
    }
    int DesktopHeight() override { return desktopHeight; }
    LocalDateTime Now() override { return now; }
    std::string ProgramFolder() override { return programFolder; }
    // The chosen index comes from `popupChoice`; its default of -1 matches no item.
    int ShowPopupMenu(const std::vector<PopupItem>& items) override {
        popups.push_back(items);
        return popupChoice;
    }
    void ShowAbout(const AboutContent& content) override { abouts.push_back(content); }

    std::vector<Message> messages;
    std::vector<std::string> opened;
    bool viewerWorks = true;  // false: the system has no program to show a file
    std::vector<std::vector<PopupItem>> popups;
    std::vector<AboutContent> abouts;
    std::string clipboard;
    // With these defaults, a test that scripts no reply gets No and Cancel.
    Answer yesNoAnswer = Answer::No;
    Answer yesNoCancelAnswer = Answer::Cancel;
    std::string openFile;
    std::string openStart;  // where the last open dialog started
    std::string saveFile;
    struct SaveDialog {
        std::string title, filter, suggestedName;
    };
    std::vector<SaveDialog> saveDialogs;  // every save dialog shown, in order
    int desktopHeight = 0;
    LocalDateTime now;
    std::string programFolder;
    int popupChoice = -1;
};
