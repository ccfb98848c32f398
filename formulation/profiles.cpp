/*
 * Keeps named sets of nutrient targets as texts in the settings. Each profile has its own section,
 * and a separate semicolon-joined list says which profiles exist. names() reads that list; save
 * and remove rewrite it from what names() returns, so unusable or repeated entries drop out at
 * that point. Checking the targets is the caller's step, as save stores them without calling
 * checkTargets.
 */
#include "formulation/profiles.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kIndexSection = "ziele";
constexpr const char* kIndexKey = "profile";
// Keys of a profile section: protein_min, protein_max, fett_min, ...; the
// stems are the nutrients' settings keys.
std::string profileKey(int k, const char* side) {
    return std::string(nutrientInfo(k).settingsKey) + side;
}

std::string sectionOf(const std::string& name) { return "ziele_" + name; }

}  // namespace

bool profileNameAllowed(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    // A semicolon would split the name in the stored list; brackets, the equals sign and line
    // breaks would upset the ini syntax.
    return name.find_first_of(";[]=\r\n\t") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void checkTargets(const Targets& targets, const Locale& locale) {
    for (const auto* side : {&targets.min, &targets.max})
        for (const std::string& text : *side) {
            if (text.empty()) continue;
            const auto v = tryParseFloat(text, locale);
            // The range is tested in negated form so that NaN, for which both comparisons are
            // false, is refused too.
            if (!v || !(*v >= 0 && *v <= 100))
                throw AppError(formatMessage(tx(kTargetTextError), text));
        }
}

std::vector<std::string> TargetProfiles::names() const {
    const std::string list = settings_.extraValue(kIndexSection, kIndexKey).value_or("");
    std::vector<std::string> out;
    std::size_t start = 0;
    // For "A;B" the end falls at 1 and then, clamped to the size, at 3; start becomes 4 and the
    // loop stops. An empty list still runs once and yields an empty name, which profileNameAllowed
    // refuses.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string name = list.substr(start, end - start);
        // Profile names compare as the ini file compares sections: without regard to case.
        const bool seen = std::any_of(out.begin(), out.end(), [&](const std::string& n) {
            return sameIgnoringCase(n, name);
        });
        if (profileNameAllowed(name) && !seen) out.push_back(name);
        start = end + 1;
    }
    return out;
}

Targets TargetProfiles::load(const std::string& name) const {
    Targets t;
    // A refused name gives empty targets, which read as no bounds, just as a missing key does
    // below.
    if (!profileNameAllowed(name)) return t;
    for (int k = 0; k < kNutrients; ++k) {
        t.min[k] = settings_.extraValue(sectionOf(name), profileKey(k, "_min")).value_or("");
        t.max[k] = settings_.extraValue(sectionOf(name), profileKey(k, "_max")).value_or("");
    }
    return t;
}

void TargetProfiles::save(const std::string& name, const Targets& targets) {
    if (!profileNameAllowed(name)) throw AppError(formatMessage(tx(kProfileNameError), name));
    // The file drops blanks around a value; store what will be read back.
    for (int k = 0; k < kNutrients; ++k) {
        settings_.setExtraValue(sectionOf(name), profileKey(k, "_min"),
                                std::string(trimBlanks(targets.min[k])));
        settings_.setExtraValue(sectionOf(name), profileKey(k, "_max"),
                                std::string(trimBlanks(targets.max[k])));
    }
    // The name joins the list after its targets are written, so a write that throws leaves no new
    // name listed without them. A name that differs only in case keeps its listed spelling.
    std::vector<std::string> list = names();
    if (std::none_of(list.begin(), list.end(),
                     [&](const std::string& n) { return sameIgnoringCase(n, name); }))
        list.push_back(name);
    writeNames(list);
}

void TargetProfiles::remove(const std::string& name) {
    std::vector<std::string> list = names();
    // Only the list entry goes; the profile's section keeps its keys.
    std::erase_if(list, [&](const std::string& n) { return sameIgnoringCase(n, name); });
    writeNames(list);
}

void TargetProfiles::writeNames(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& n : list) text += (text.empty() ? "" : ";") + n;
    settings_.setExtraValue(kIndexSection, kIndexKey, text);
}

}  // namespace tz
