#pragma once
// Windows-style INI file: case-insensitive sections and keys, values plain text.
// Each write goes to the file at once (atomically); a change made to the file by
// someone else is seen by the next read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"

namespace tz {

inline constexpr const char* kIniWriteError = txMark("In %s kann nicht geschrieben werden");
inline constexpr const char* kIniLineBreakError = txMark(
    "Der Wert für \"%s\" enthält einen Zeilenumbruch und kann nicht in den Einstellungen "
    "gespeichert werden.");

inline constexpr const char* kIniBlankError = txMark(
    "Der Wert für \"%s\" beginnt oder endet mit einem Leerzeichen und kann nicht so in den "
    "Einstellungen "
    "gespeichert werden.");

// A value (or name) the settings file cannot hold as one line; nothing was written.
class IniValueError : public AppError {
public:
    using AppError::AppError;
};

// True when text fits on one line of the settings file: no CR, LF or NUL.
bool iniValueAllowed(std::string_view text);
// True when the file gives text back exactly as written: one line, and no
// blank or tab at either end (a read strips those).
bool iniValueKeptAsWritten(std::string_view text);

class IniFile {
public:
    explicit IniFile(std::string path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& path() const { return path_; }
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Throws FileWriteError(kIniWriteError with the path) when the file cannot be
    // written, IniValueError (kIniLineBreakError with the key) when section, key
    // or value would not stay on one line, IniValueError (kIniBlankError with the
    // key) when one starts or ends with a blank; the file is then unchanged.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    // Section names, and the key names of one section, in file order.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;
    // Removes a section with all its keys; a missing section writes nothing.
    // Throws as writeString does.
    void removeSection(const std::string& section);

private:
    struct Cache;
    std::string path_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace tz
