#pragma once
// Switches the texts to English with the catalogue the build put beside the
// test program, and back to German when the scope ends.
#include <optional>
#include <stdexcept>

#include "platform/files.h"
#include "platform/text.h"

namespace tz::test {

class EnglishTexts {
public:
    EnglishTexts() {
        if (!chooseLanguage(Language::English, executableFolder()))
            throw std::runtime_error("no English catalogue beside the test program");
    }
    ~EnglishTexts() { chooseLanguage(Language::German, {}); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

// English for the scope when english is set, German otherwise: one test body
// for both languages.
class TextsIn {
public:
    explicit TextsIn(bool english) {
        if (english) english_.emplace();
    }

private:
    std::optional<EnglishTexts> english_;
};

}  // namespace tz::test
