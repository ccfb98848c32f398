#pragma once
// Windows-style INI file: case-insensitive sections and keys, values plain text.
// Each write goes to the file at once (atomically); a change made to the file by
// someone else is seen by the next read.
#include <memory>
#include <string>

namespace tz {

inline constexpr const char* kIniWriteError = "In %s kann nicht geschrieben werden";

class IniFile {
public:
    explicit IniFile(std::string path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& path() const { return path_; }
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Throws FileWriteError(kIniWriteError with the path) when the file cannot be written.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

private:
    struct Cache;
    std::string path_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace tz
