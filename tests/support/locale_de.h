#pragma once
#include "platform/locale.h"

namespace tz::test {

// The locale every German-format test converts with.
inline const Locale kGerman = Locale::german();

}  // namespace tz::test
