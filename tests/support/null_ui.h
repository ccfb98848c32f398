#pragma once
// A desktop that is not there, for benchmarks and fuzz targets: questions get
// OK, dialogs are cancelled, nothing is shown or printed, texts have no width.
// Header only and free of GoogleTest; override what a caller needs otherwise.
#include <optional>
#include <string>

#include "platform/ui.h"

namespace tz::test {

class NullUi : public Ui {
public:
    MsgResult message(const std::string&, MsgType, MsgButtons) override { return MsgResult::Ok; }
    std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogRequest&) override { return {}; }
    bool printerDialog() override { return false; }
    void printWindow(Window&) override {}
    void shellOpen(const std::string&) override {}
    void startNewInstance() override {}
    void processEvents() override {}
    void showModal(Window&) override {}
    void closeWindow(Window&) override {}
    void windowChanged(Window&) override {}
    int textWidth(const std::string&, const FontSpec&) override { return 0; }
};

}  // namespace tz::test
