/*
 * Shows what a failing step throws as a modal error message, and makes printing without a PDF
 * writer of its own raise a translated error.
 */
#include "platform/ui.h"

#include "platform/errors.h"

namespace tz {

void runReported(Dialogs& ui, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        reportError(ui, error);
    }
}

void reportError(Dialogs& ui, const std::exception& error) {
    ui.message(errorText(error), MsgType::Error, MsgButtons::Ok);
}

void Printing::saveWindowPdf(Window&, const std::string&) {
    throw AppError(tx("Als PDF speichern ist hier nicht möglich."));
}

}  // namespace tz
