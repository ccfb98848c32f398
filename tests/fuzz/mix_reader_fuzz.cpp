// The mix reader on arbitrary bytes: it may refuse a file, never crash. What it
// accepts must survive writing and reading again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mix/mix_file.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tz;
    const Locale locale = Locale::german();
    MixDocument mix;
    try {
        XmlDocument doc;
        doc.loadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
        mix = readMixDocument(doc, locale);
    } catch (const AppError&) {
        return 0;  // refused with a message: fine
    }
    XmlDocument again;
    again.loadFromMemory(writeMixDocument(mix));
    if (!(readMixDocument(again, locale) == mix)) std::abort();
    return 0;
}
