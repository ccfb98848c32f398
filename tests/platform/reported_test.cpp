/*
 * Checks that runReported turns an exception from a step into one German error box and lets the
 * program go on. Every case raises its exception through a fresh FakeUi and then runs a harmless
 * second step on it. One message must be left, with the expected text, type and button.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/ui.h"
#include "tests/support/fake_ui.h"

namespace tz {
namespace {

// Whatever a step throws, the user reads German: the program's own text, or a
// German one in place of a library's English what().
TEST(RunReported, ShowsTheProgramsTextAndGermanInPlaceOfLibraryTexts) {
    struct Case {
        const char* name;
        void (*raise)();
        std::string shown;
    };
    // Asking a vector or string for more than max_size throws std::length_error before anything is
    // allocated. It is shown as lack of memory, unlike out_of_range, which gets the internal error
    // text.
    const Case cases[] = {
        {"own error", [] { throw FileReadError("Datei x kann nicht gelesen werden"); },
         "Datei x kann nicht gelesen werden"},
        {"out of memory", [] { throw std::bad_alloc(); }, kOutOfMemoryError},
        {"array too long", [] { throw std::bad_array_new_length(); }, kOutOfMemoryError},
        {"container too long",
         [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }, kOutOfMemoryError},
        {"string too long", [] { std::string().resize(std::string().max_size() + 1); },
         kOutOfMemoryError},
        {"other library error", [] { throw std::out_of_range("vector::_M_range_check"); },
         kInternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeUi ui;
        bool after = false;
        runReported(ui, c.raise);
        runReported(ui, [&after] { after = true; });  // the program goes on
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.shown);
        EXPECT_EQ(ui.messages[0].type, MsgType::Error);
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
        EXPECT_TRUE(after);
    }
    // The cases compare with the constant only, so its wording is fixed here once.
    EXPECT_EQ(std::string(kOutOfMemoryError),
              "Nicht genügend Arbeitsspeicher: Der Vorgang wurde abgebrochen.");
}

}  // namespace
}  // namespace tz
