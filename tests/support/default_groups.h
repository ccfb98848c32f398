#pragma once
// The fourteen groups a new database starts with, as the bundled one has them:
// written out here, not taken from the program, so a test sees a changed list.
#include <string>
#include <vector>

namespace tz::test {

inline const std::vector<std::string> kFourteenGroups{"Binder",
                                                      "Birdfoods",
                                                      "Fischmehle",
                                                      "pflanzliche Mehle",
                                                      "Extrakte",
                                                      "Füllstoffe",
                                                      "Milcheiweißprodukte",
                                                      "Tiermehle",
                                                      "Aromen",
                                                      "Sweetner",
                                                      "Gewürze",
                                                      "Eier",
                                                      "Konservierer",
                                                      "Attraktoren"};

}  // namespace tz::test
