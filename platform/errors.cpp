#include "platform/errors.h"

#include <new>

namespace tz {

std::string errorText(const std::exception& error) {
    // length_error: a container asked for more than it can ever hold, which
    // only an absurd input leads to; for the user it is the same shortage.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr ||
        dynamic_cast<const std::length_error*>(&error) != nullptr) {
        return tx(kOutOfMemoryError);
    }
    // Only the program's own errors carry German text; any other is a fault
    // whose English library text means nothing to the user.
    if (dynamic_cast<const AppError*>(&error) != nullptr) return error.what();
    return tx(kInternalError);
}

std::string formatMessage(const std::string& pattern, const std::string& arg) {
    std::string result = pattern;
    const auto pos = result.find("%s");
    if (pos != std::string::npos) result.replace(pos, 2, arg);
    return result;
}

}  // namespace tz
