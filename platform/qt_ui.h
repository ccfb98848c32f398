#pragma once
// The desktop side of the Ui seam: Qt dialogs, printing, shell, modal windows.
#include <functional>
#include <map>
#include <memory>

#include "platform/qt_view.h"
#include "platform/text.h"
#include "platform/ui.h"

class QApplication;
class QPrinter;
class QProgressDialog;
class QWidget;

namespace tz {

class QtUi : public Ui, public ViewRegistry {
public:
    QtUi();
    ~QtUi() override;

    void registerView(Window& window, ViewBase* view) override;
    ViewBase* viewOf(const Window& window) const;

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
    int textWidth(const std::string& text, const FontSpec& font) override;
    void progress(const std::string& text, int percent) override;
    void progressDone() override;
    void saveWindowPdf(Window& window, const std::string& path) override;

    // The printer the dialog chose; tests point it at a PDF file.
    QPrinter& printer() { return *printer_; }

private:
    std::map<const Window*, ViewBase*> views_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QProgressDialog> progress_;
};

// Makes the program's pictures (":/logo.svg", ...) available; safe to call often.
void initResources();

// Qt's own texts (standard buttons, file and print dialogs) in the program's
// language: its German translations for German ("Ja", "Nein", "Abbrechen"), when
// installed; Qt's built-in English otherwise. Takes back what an earlier call installed.
void useQtTranslations(Language language);

}  // namespace tz
