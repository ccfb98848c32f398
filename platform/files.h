#pragma once
#include <string>
#include <string_view>

namespace tz {

bool fileExists(const std::string& path);
// The part after the last '/' (or '\\').
std::string fileNamePart(const std::string& path);
// Writes to a temporary file in the same folder, flushes, renames over path.
// Throws FileWriteError("Datei <path> kann nicht erstellt werden") and leaves
// any old file untouched.
void writeFileAtomic(const std::string& path, std::string_view bytes);
// A relative path from the settings means a place in the program folder (with
// its trailing '/'), never in the working directory; absolute and empty paths stay.
std::string resolvePath(const std::string& programFolder, const std::string& path);
// Folder of the running executable with a trailing '/'.
std::string executableFolder();

}  // namespace tz
