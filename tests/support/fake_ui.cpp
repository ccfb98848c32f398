/*
 * Notes what the logic asks for in lists and counters, and takes replies from queues the test
 * fills beforehand. Nothing waits for a user, so a flow with several questions runs straight
 * through, using up one queued reply per question; a question past the end of its queue gets a
 * fixed default. Text widths are computed from the text and the bold flag alone.
 */
#include "tests/support/fake_ui.h"

namespace tz::test {

namespace {

// T is deduced from both arguments, so the fallback must have the queue's exact element type;
// hence the spelled-out empty optional in the file dialogs.
template <typename T>
T takeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

}  // namespace

MsgResult FakeUi::message(const std::string& text, MsgType type, MsgButtons buttons) {
    messages.push_back({text, type, buttons});
    // Unscripted, "Der Mix wurde geändert. Speichern?" is answered No, so flows
    // scripted before the question existed go on as they did.
    return takeFront(answers, buttons == MsgButtons::YesNoCancel ? MsgResult::No : MsgResult::Ok);
}

std::optional<std::string> FakeUi::openFileDialog(const FileDialogRequest& request) {
    openRequests.push_back(request);
    return takeFront(openAnswers, std::optional<std::string>{});
}

std::optional<std::string> FakeUi::saveFileDialog(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    return takeFront(saveAnswers, std::optional<std::string>{});
}

bool FakeUi::printerDialog() { return takeFront(printerAnswers, false); }

void FakeUi::printWindow(Window& window) { printed.push_back(window.name()); }

void FakeUi::shellOpen(const std::string& url) { shellOpened.push_back(url); }

void FakeUi::startNewInstance() { ++newInstances; }

void FakeUi::processEvents() { ++processEventsCount; }

void FakeUi::showModal(Window& window) { shownModal.push_back(window.name()); }

void FakeUi::closeWindow(Window& window) { closedWindows.push_back(window.name()); }

void FakeUi::windowChanged(Window&) { ++windowChangedCount; }

int FakeUi::textWidth(const std::string& text, const FontSpec& font) {
    int points = 0;
    // UTF-8 continuation bytes (10xxxxxx) don't count: "Füll" is five bytes but four points, so 24
    // px, or 28 in bold.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++points;
    return points * (font.bold ? 7 : 6);
}

void FakeUi::progress(const std::string&, int percent) { progressPercents.push_back(percent); }

void FakeUi::progressDone() { ++progressDoneCount; }

void FakeUi::saveWindowPdf(Window& window, const std::string& path) {
    savedPdfs.emplace_back(window.name(), path);
}

}  // namespace tz::test
