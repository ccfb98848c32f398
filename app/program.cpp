#include "app/program.h"

#include <exception>
#include <functional>

namespace tz {

namespace {

// Start-up runs before any event guard: a failure is reported like a handler's
// and the program starts with what it has.
void reported(Ui& ui, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        ui.message(error.what(), MsgType::Error, MsgButtons::Ok);
    }
}

}  // namespace

Program::Program(Ui& ui, const std::string& programFolder, const Locale& locale, Clock today) {
    main_ = std::make_unique<Tfrm_main>(ui, programFolder, locale, today);
    reported(ui, [this] { main_->FormCreate(); });
    db_ = std::make_unique<Tfrm_db>(ui, main_->settings(), programFolder, locale, today);
    reported(ui, [this] { db_->FormCreate(); });
    calc_ = std::make_unique<Tfrm_calc>(ui, main_->settings());
    options_ = std::make_unique<Tfrm_options>(ui, main_->settings(), main_->ProgramFolder());
    reported(ui, [this] { options_->FormCreate(); });
    print_ = std::make_unique<Tfrm_print>(ui);
    over_ = std::make_unique<Tfrm_over>(ui);

    main_->listOrder = &listOrder_;
    db_->listOrder = &listOrder_;
    main_->frm_db = db_.get();
    main_->frm_calc = calc_.get();
    main_->frm_options = options_.get();
    main_->frm_print = print_.get();
    main_->frm_over = over_.get();
    calc_->frm_print = print_.get();
    // The grid's first paint runs the drawing pass once.
    reported(ui, [this] { main_->StringGrid1DrawCell(); });
}

}  // namespace tz
