#pragma once
#include "platform/locale.h"

namespace tz::test {

// The day the view tests' windows take as today.
inline Date fixedDay() { return Date{2024, 3, 7}; }

}  // namespace tz::test
