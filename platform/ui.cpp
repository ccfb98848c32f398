#include "platform/ui.h"

#include <exception>

namespace tz {

void runReported(Ui& ui, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        ui.message(error.what(), MsgType::Error, MsgButtons::Ok);
    }
}

}  // namespace tz
