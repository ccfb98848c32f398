// The recovery copy's reader on arbitrary bytes: it may refuse a copy, never
// crash. What it accepts must survive writing and reading again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mix/mix_recovery.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tz;
    const Locale locale = Locale::german();
    RecoveredMix recovered;
    try {
        XmlDocument doc;
        doc.loadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
        recovered = readRecoveryDocument(doc, locale);
    } catch (const AppError&) {
        return 0;  // refused with a message: fine
    }
    XmlDocument again;
    try {
        again.loadFromMemory(writeRecoveryDocument(recovered.mix, recovered.origin));
    } catch (const AppError&) {
        // A text XML cannot hold (a name the writer refuses) is refused, never written wrong.
        return 0;
    }
    if (!(readRecoveryDocument(again, locale) == recovered)) std::abort();
    return 0;
}
