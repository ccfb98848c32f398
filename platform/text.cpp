#include "platform/text.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <optional>

#include "platform/data_folder.h"
#include "platform/files.h"

namespace tz {

namespace {

constexpr const char* kCatalogueDomain = "tandorix";
// Thousands of texts take well under a megabyte.
constexpr std::size_t kMaxCatalogueBytes = 16u << 20;

// The language a locale or LANGUAGE entry names ("en_GB.UTF-8@euro" -> en),
// if the program speaks it.
std::optional<Language> spokenLanguage(std::string_view name) {
    const std::string_view code = name.substr(0, name.find_first_of("_.@"));
    if (code == "de") return Language::German;
    if (code == "en") return Language::English;
    return std::nullopt;
}

bool isPlainLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// A .mo file's 32-bit words, in the byte order its magic number shows.
class MoWords {
public:
    explicit MoWords(std::string_view bytes) : bytes_(bytes) {
        const std::uint32_t magic = word(0, false);
        if (magic == 0x950412de) {
            swapped_ = false;
        } else if (magic == 0xde120495) {
            swapped_ = true;
        } else {
            throw CatalogueError("not a catalogue");
        }
    }

    std::uint32_t at(std::size_t offset) const { return word(offset, swapped_); }

    // The string of a table entry (length, offset) at entry: its bytes up to
    // the first NUL, which ends the singular of a plural entry.
    std::string_view text(std::size_t entry) const {
        const std::size_t length = at(entry);
        const std::size_t offset = at(entry + 4);
        // The stored string is followed by a NUL that the length leaves out.
        if (offset > bytes_.size() || length >= bytes_.size() - offset)
            throw CatalogueError("catalogue text outside the file");
        const std::string_view whole = bytes_.substr(offset, length);
        return whole.substr(0, whole.find('\0'));
    }

private:
    std::uint32_t word(std::size_t offset, bool swapped) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4)
            throw CatalogueError("catalogue cut short");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(
                bytes_[offset + static_cast<std::size_t>(swapped ? 3 - i : i)]);
            value |= static_cast<std::uint32_t>(byte) << (8 * i);
        }
        return value;
    }

    std::string_view bytes_;
    bool swapped_ = false;
};

// What tx() reads. Catalogues once used are kept, so texts handed out stay valid.
struct ChosenLanguage {
    Language language = Language::German;
    const Catalogue* catalogue = nullptr;
    std::list<Catalogue> kept;
};

ChosenLanguage& languageState() {
    static ChosenLanguage state;
    return state;
}

}  // namespace

const char* languageCode(Language language) { return language == Language::English ? "en" : "de"; }

LanguageEnvironment LanguageEnvironment::fromEnvironment() {
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    return LanguageEnvironment{env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG")};
}

Language languageFromEnvironment(const LanguageEnvironment& env) {
    std::string_view locale = env.lang;
    if (!env.lcAll.empty()) {
        locale = env.lcAll;
    } else if (!env.lcMessages.empty()) {
        locale = env.lcMessages;
    }
    if (!isPlainLocale(locale)) {
        std::string_view list = env.language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto found = spokenLanguage(list.substr(0, colon))) return *found;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return spokenLanguage(locale).value_or(Language::German);
}

Catalogue Catalogue::fromMo(std::string_view bytes) {
    const MoWords words(bytes);
    // Major revisions other than 0 and 1 may change the layout.
    if ((words.at(4) >> 16) > 1) throw CatalogueError("catalogue of an unknown revision");
    const std::size_t count = words.at(8);
    const std::size_t originals = words.at(12);
    const std::size_t translations = words.at(16);
    // A count beyond the file ends at the first table entry outside it.
    Catalogue catalogue;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view source = words.text(originals + 8 * i);
        const std::string_view translated = words.text(translations + 8 * i);
        // The header has an empty source; an empty translation is none, as in gettext.
        if (source.empty() || translated.empty()) continue;
        catalogue.texts_.insert_or_assign(std::string(source), std::string(translated));
    }
    return catalogue;
}

const char* Catalogue::find(std::string_view source) const {
    const auto found = texts_.find(std::string(source));
    return found == texts_.end() ? nullptr : found->second.c_str();
}

std::string catalogueFile(const std::string& exeFolder, Language language) {
    if (language == Language::German) return {};
    std::string folder = exeFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string inside = std::string("locale/") + languageCode(language) + "/LC_MESSAGES/" +
                               kCatalogueDomain + ".mo";
    for (const std::string& candidate : {folder + inside, installedDataFolder(folder) + inside}) {
        if (fileExists(candidate)) return candidate;
    }
    return {};
}

bool chooseLanguage(Language language, const std::string& exeFolder) {
    if (language == Language::German) {
        useLanguage(Language::German, Catalogue());
        return true;
    }
    const std::string file = catalogueFile(exeFolder, language);
    if (file.empty()) return false;
    try {
        useLanguage(language, Catalogue::fromMo(readFileBounded(file, kMaxCatalogueBytes)));
    } catch (const std::exception&) {
        return false;  // CatalogueError, FileReadError: German stays
    }
    return true;
}

void useLanguage(Language language, Catalogue catalogue) {
    ChosenLanguage& state = languageState();
    state.language = language;
    if (language == Language::German) {
        state.catalogue = nullptr;
        return;
    }
    state.kept.push_back(std::move(catalogue));
    state.catalogue = &state.kept.back();
}

Language currentLanguage() { return languageState().language; }

const char* tx(const char* source) {
    const ChosenLanguage& state = languageState();
    if (state.catalogue == nullptr) return source;
    const char* translated = state.catalogue->find(source);
    return translated != nullptr ? translated : source;
}

const char* txc(const char* context, const char* source) {
    const ChosenLanguage& state = languageState();
    if (state.catalogue == nullptr) return source;
    // A .mo file keys such a text as context, EOT, text.
    const char* translated = state.catalogue->find(std::string(context) + '\004' + source);
    return translated != nullptr ? translated : source;
}

std::string txFill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            result += values.begin()[index];
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

}  // namespace tz
