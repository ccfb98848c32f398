#pragma once
// Before "Speichern" replaces a file: has another program (or another copy of
// this one) changed it since it was loaded or last saved here? Then the user
// decides whether to overwrite it, to save under another name, or to stop.
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

inline constexpr const char* kChangedSinceLoad = txMark(
    "Die Datei wurde seit dem Laden von einem anderen Programm geändert. Trotzdem "
    "überschreiben?");

// The file a window loaded or saved last, as it was then.
struct KnownFile {
    std::string path;  // empty: none
    std::optional<FileStamp> stamp;
    // Remembers path with its stamp now.
    static KnownFile of(const std::string& path) { return {path, fileStamp(path)}; }
    bool operator==(const KnownFile&) const = default;
};

// Shows the save dialog; when the path chosen is the known file and its stamp
// is no longer the known one, asks kChangedSinceLoad: "Ja" keeps the path,
// "Nein" shows the save dialog again ("Speichern unter"), "Abbrechen" or a
// cancelled dialog gives nothing.
std::optional<std::string> chooseSavePath(Dialogs& ui, const FileDialogRequest& request,
                                          const KnownFile& known);

}  // namespace tz
