#pragma once
// The texts a file dialog works with, kept apart from the toolkit so they are
// tested without a display.
#include <string>

namespace tz {

// "Name (*.ext)|*.ext|Other (*.o)|*.o" as Qt's "Name (*.ext);;Other (*.o)".
std::string qtFileFilter(const std::string& filter);

// The typed name with ".ext" appended when its file part has no extension.
std::string withDefaultExtension(const std::string& path, const std::string& defaultExt);

}  // namespace tz
