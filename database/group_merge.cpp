/*
 * Appends to a group list the imported names it does not hold yet, comparing them by the rules of
 * a given locale. mergeGroupLines turns lines into byte keys, through an ICU collator when one can
 * be made and by plain ASCII folding otherwise. The keys of the two lists are comparable only
 * because one call uses the same collator, or none, throughout. Sorting and searching work on the
 * keys, while the imported spelling is what gets appended.
 */
#include "database/group_merge.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/sortkey.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace tz {

// An unset or empty variable passes on to the next, but C or POSIX ends the search: LC_ALL=C with
// LANG=fr_FR gives de_DE, not fr_FR. "C.UTF-8" is first cut to "C" and ends the same way.
std::string collationLocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string locale(value);
        // "de_DE.UTF-8@euro" -> "de_DE"
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale.empty() || locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return "de_DE";
}

namespace {

// Secondary strength: letter case does not count, accents and umlauts do.
std::unique_ptr<icu::Collator> caseIgnoringCollator(const std::string& localeName) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(localeName.c_str()), status));
    if (U_FAILURE(status) || !collator) {
        // ICU calls do nothing when handed a failed status, so it is cleared before the German
        // attempt.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getGerman(), status));
    }
    if (!collator) return nullptr;
    collator->setStrength(icu::Collator::SECONDARY);
    return collator;
}

// One sort key per line, so that sorting and looking up compare plain bytes.
std::string sortKey(const icu::Collator& collator, const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    std::string key(64, '\0');
    for (;;) {
        const int32_t needed = collator.getSortKey(u, reinterpret_cast<uint8_t*>(key.data()),
                                                   static_cast<int32_t>(key.size()));
        // getSortKey returns the length the whole key needs, even when the buffer is too small. A
        // 90-byte key misses the first 64-byte try, grows the buffer to 90 and fits on the second.
        if (needed <= static_cast<int32_t>(key.size())) {
            key.resize(needed > 0 ? static_cast<std::size_t>(needed) : 0);
            return key;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}

// Without a collator (ICU data missing), ASCII letters still fold.
std::string foldedKey(const std::string& text) {
    std::string key = text;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace

int mergeGroupLines(std::vector<std::string>& groups, const std::vector<std::string>& imported,
                    const std::string& collationLocale) {
    const std::unique_ptr<icu::Collator> collator = caseIgnoringCollator(collationLocale);
    const auto keyOf = [&](const std::string& text) {
        return collator ? sortKey(*collator, text) : foldedKey(text);
    };

    std::vector<std::string> present;
    present.reserve(groups.size());
    for (const std::string& line : groups) present.push_back(keyOf(line));
    std::sort(present.begin(), present.end());

    std::vector<std::string> importedKeys;
    importedKeys.reserve(imported.size());
    for (const std::string& line : imported) importedKeys.push_back(keyOf(line));
    std::vector<std::size_t> order(imported.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices keeps lines and keys paired, and stability keeps names with equal keys in
    // import order. std::string compares its bytes as unsigned, which ICU sort keys need.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return importedKeys[a] < importedKeys[b];
    });

    int appended = 0;
    for (std::size_t i : order) {
        if (std::binary_search(present.begin(), present.end(), importedKeys[i])) continue;
        groups.push_back(imported[i]);
        ++appended;
    }
    return appended;
}

}  // namespace tz
