// Target and profile input on any bytes: eight typed target texts (decimal
// commas, empty, huge, negative), two prices (one typed, one any double up to
// 1E308) and a settings file holding profiles. Checking and loading never
// crash; a target the check accepts reaches the optimiser without a conversion
// error, a price either reaches it or is refused in German, and an answer keeps
// every bound it claims to.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "formulation/optimizer.h"
#include "formulation/profiles.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "tests/support/fuzz_support.h"

namespace {

[[maybe_unused]] const bool kNoSync = tz::test::skipFsync();

const std::string& folder() {
    static const std::string dir = tz::test::makeTempFolder("/tmp/tz_fuzz_targets_XXXXXX");
    return dir;
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "formulation targets: %s\n", what);
    std::abort();
}

tz::Candidate meal(const char* name, const char* price, const char* protein, const char* fat) {
    tz::Candidate c;
    c.description = name;
    c.price = price;
    c.nutrients = {protein, fat, "20", "10,5"};
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    tz::Targets typed;
    for (int k = 0; k < tz::kNutrients; ++k) {
        typed.min[k] = provider.ConsumeRandomLengthString(24);
        typed.max[k] = provider.ConsumeRandomLengthString(24);
    }
    const std::string name = provider.ConsumeRandomLengthString(48);
    const std::string typedPrice = provider.ConsumeRandomLengthString(24);
    const double anyPrice =
        provider.ConsumeBool() ? provider.ConsumeFloatingPointInRange<double>(-1e308, 1e308) : 0;
    const std::string file = provider.ConsumeRemainingBytesAsString();
    const std::string path = folder() + "options.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }

    const tz::Locale locale = tz::Locale::german();
    tz::Settings ini(folder());
    tz::TargetProfiles profiles(ini);
    std::vector<tz::Targets> candidatesTargets{typed};
    for (const std::string& n : profiles.names()) {
        if (!tz::profileNameAllowed(n)) finding("a listed name is not allowed");
        candidatesTargets.push_back(profiles.load(n));
    }
    tz::Targets expected = typed;
    for (auto* side : {&expected.min, &expected.max})
        for (std::string& text : *side) {
            const std::size_t first = text.find_first_not_of(" \t");
            text = first == std::string::npos
                       ? std::string()
                       : text.substr(first, text.find_last_not_of(" \t") - first + 1);
        }
    try {
        profiles.save(name, typed);
        if (!tz::profileNameAllowed(name)) finding("a bad name was stored");
        if (profiles.load(name) != expected) finding("a stored profile does not read back");
    } catch (const tz::IniValueError&) {
    } catch (const tz::FileWriteError&) {
        // An unreadable or oversized settings file is never overwritten.
    } catch (const tz::AppError&) {
        if (tz::profileNameAllowed(name)) finding("a good name was refused");
    }

    static auto solver = tz::makeCoinSolver();
    for (const tz::Targets& t : candidatesTargets) {
        try {
            tz::checkTargets(t, locale);
        } catch (const tz::AppError&) {
            continue;
        }
        tz::FormulationInput in;
        in.candidates = {meal("Hering", "2,85", "70", "9"), meal("Mais", "0,95", "9", "4"),
                         meal("Soja", "1,6", "45", "2")};
        if (!typedPrice.empty()) in.candidates[2].price = typedPrice;
        if (anyPrice != 0) in.candidates[1].price = tz::formatGeneral(anyPrice, locale);
        in.targets = t;
        try {
            tz::Optimizer opt(in, locale, *solver);
            const tz::MixAnswer a = opt.solve();
            if ((a.outcome == tz::Outcome::Optimal || a.outcome == tz::Outcome::Stopped) &&
                !opt.missedTargets(a.tenths).empty())
                finding("a mix called good misses a target");
        } catch (const tz::ConversionError&) {
            // A typed price that is no number; a checked target always converts.
            if (typedPrice.empty()) finding("a checked target did not convert");
        } catch (const tz::AppError&) {
            // Targets with more than six decimals and prices out of range are refused in German.
        }
    }
    return 0;
}
