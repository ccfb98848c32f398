#pragma once
// Named target profiles ("Winter", "Sommer") in the settings file, each in a
// section of its own ("ziele_Winter") plus the list of names in section "ziele".
// The program's other sections and keys are never touched, so a reader that
// knows only those keys reads a file written here as before.
#include <string>
#include <vector>

#include "formulation/problem.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace tz {

inline constexpr const char* kProfileNameError = txMark(
    "Der Name \"%s\" taugt nicht als Profilname (1 bis 40 Zeichen, ohne ; [ ] = und "
    "Zeilenumbruch).");
inline constexpr const char* kTargetTextError =
    txMark("Das Ziel \"%s\" ist keine Zahl zwischen 0 und 100 (leer = ohne Grenze).");

// True when name may be stored: 1-40 bytes, none of ; [ ] = and no line break.
bool profileNameAllowed(const std::string& name);
// An empty text or a number 0..100 in the user's format; throws AppError (German) else.
void checkTargets(const Targets& targets, const Locale& locale);

class TargetProfiles {
public:
    explicit TargetProfiles(Settings& settings) : settings_(settings) {}
    std::vector<std::string> names() const;
    Targets load(const std::string& name) const;
    // Throws AppError for a bad name, FileWriteError when the file cannot be written.
    void save(const std::string& name, const Targets& targets);
    void remove(const std::string& name);

private:
    void writeNames(const std::vector<std::string>& names);
    Settings& settings_;
};

}  // namespace tz
