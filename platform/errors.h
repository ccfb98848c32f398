#pragma once
// Errors carry the program's own message text; the view shows what() as the
// application's general error report.
#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace tz {

class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not convert to the number or Boolean asked for.
class ConversionError : public AppError {
public:
    using AppError::AppError;
};

// Division by zero and friends in the calculation.
class MathError : public AppError {
public:
    using AppError::AppError;
};

// A file that cannot be read or parsed, or has the wrong shape.
class FileReadError : public AppError {
public:
    using AppError::AppError;
};

// A file that cannot be written; the old file is left untouched.
class FileWriteError : public AppError {
public:
    using AppError::AppError;
};

inline constexpr const char* kOutOfMemoryError =
    txMark("Nicht genügend Arbeitsspeicher: Der Vorgang wurde abgebrochen.");
inline constexpr const char* kInternalError =
    txMark("Interner Fehler: Der Vorgang wurde abgebrochen.");

// The text the user sees for an error: the program's own message, or a German
// one for running out of memory or another fault (library texts are English).
std::string errorText(const std::exception& error);

// Replaces the first "%s" in pattern by arg.
std::string formatMessage(const std::string& pattern, const std::string& arg);

}  // namespace tz
