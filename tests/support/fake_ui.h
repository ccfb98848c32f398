#pragma once
// Scripted stand-in for the desktop: answers questions from queues and records
// everything the logic asked of it.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace tz::test {

struct RecordedMessage {
    std::string text;
    MsgType type;
    MsgButtons buttons;
    bool operator==(const RecordedMessage&) const = default;
};

class FakeUi : public Ui {
public:
    // Answers, used front first; empty queues give Ok (No to Ja / Nein /
    // Abbrechen) / cancelled dialog / no printer.
    std::deque<MsgResult> answers;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<bool> printerAnswers;

    std::vector<RecordedMessage> messages;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<std::string> printed;
    std::vector<std::string> shellOpened;
    int newInstances = 0;
    int processEventsCount = 0;
    std::vector<std::string> shownModal;
    std::vector<std::string> closedWindows;
    int windowChangedCount = 0;
    std::vector<int> progressPercents;
    int progressDoneCount = 0;
    // Window name and path of each PDF asked for.
    std::vector<std::pair<std::string, std::string>> savedPdfs;

    MsgResult message(const std::string& text, MsgType type, MsgButtons buttons) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    bool printerDialog() override;
    void printWindow(Window& window) override;
    void shellOpen(const std::string& url) override;
    void startNewInstance() override;
    void processEvents() override;
    void showModal(Window& window) override;
    void closeWindow(Window& window) override;
    void windowChanged(Window& window) override;
    // 6 px per UTF-8 code point, 7 px when bold.
    int textWidth(const std::string& text, const FontSpec& font) override;
    void progress(const std::string& text, int percent) override;
    void progressDone() override;
    void saveWindowPdf(Window& window, const std::string& path) override;
};

}  // namespace tz::test
