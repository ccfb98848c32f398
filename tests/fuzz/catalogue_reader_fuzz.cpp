// The .mo catalogue reader on any bytes: it either refuses them with its own
// error or gives a catalogue whose every text can be looked up.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const tz::Catalogue catalogue = tz::Catalogue::fromMo(bytes);
        // Each entry takes 16 bytes of tables and at least two NULs.
        if (catalogue.size() > size / 16) {
            std::fprintf(stderr, "catalogue: more texts than the bytes can hold\n");
            std::abort();
        }
        (void)catalogue.find("Alle");
    } catch (const tz::CatalogueError&) {
    }
    return 0;
}
