#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in the program's language.
#include "platform/text.h"

namespace tz {

// Qt's German translations for German, when installed; Qt's built-in English
// otherwise. Takes back what an earlier call installed.
void useQtTranslations(Language language);

}  // namespace tz
