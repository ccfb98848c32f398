/*
 * Repeats the save dialog until the chosen path is free of a conflict, confirmed despite one, or
 * given up. The conflict test compares the file's stamp at that moment with the one in KnownFile.
 */
#include "platform/changed_file.h"

#include "platform/settings.h"
#include "platform/text.h"

namespace tz {

namespace {

bool changedSince(const std::string& path, const KnownFile& known) {
    if (known.path.empty() || !sameFilePath(path, known.path)) return false;
    // A stamp present on only one side also counts as a change.
    return fileStamp(path) != known.stamp;
}

}  // namespace

std::optional<std::string> chooseSavePath(Dialogs& ui, const FileDialogRequest& request,
                                          const KnownFile& known) {
    for (;;) {
        std::optional<std::string> path = ui.saveFileDialog(request);
        if (!path || !changedSince(*path, known)) return path;
        switch (ui.message(tx(kChangedSinceLoad), MsgType::Warning, MsgButtons::YesNoCancel)) {
            case MsgResult::Yes:
                return path;
            case MsgResult::No:
                continue;  // "Speichern unter"
            default:
                return std::nullopt;
        }
    }
}

}  // namespace tz
