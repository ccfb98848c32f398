#include "platform/errors.h"

namespace tz {

std::string formatMessage(const std::string& pattern, const std::string& arg) {
    std::string result = pattern;
    const auto pos = result.find("%s");
    if (pos != std::string::npos) result.replace(pos, 2, arg);
    return result;
}

}  // namespace tz
