#include "app/program.h"

namespace tz {

Program::Program(Ui& ui, const std::string& programFolder, const Locale& locale, Clock today) {
    // Start-up runs before any event guard; a failing step is reported and the
    // program starts with what it has.
    main_ = std::make_unique<Tfrm_main>(ui, programFolder, locale, today);
    runReported(ui, [this] { main_->FormCreate(); });
    db_ = std::make_unique<Tfrm_db>(ui, main_->settings(), locale, today);
    runReported(ui, [this] { db_->FormCreate(); });
    calc_ = std::make_unique<Tfrm_calc>(ui, main_->settings());
    options_ = std::make_unique<Tfrm_options>(ui, main_->settings());
    runReported(ui, [this] { options_->FormCreate(); });
    print_ = std::make_unique<Tfrm_print>(ui);
    over_ = std::make_unique<Tfrm_over>(ui);

    main_->pickerLink.listOrder = &listOrder_;
    db_->listOrder = &listOrder_;
    main_->pickerLink.frm_db = db_.get();
    main_->pickerLink.editorLink = &db_->link;
    main_->windows.frm_calc = calc_.get();
    main_->windows.frm_options = options_.get();
    main_->windows.frm_print = print_.get();
    main_->windows.frm_over = over_.get();
    calc_->frm_print = print_.get();
    // The grid's first paint runs the drawing pass once.
    runReported(ui, [this] { main_->StringGrid1DrawCell(); });
}

}  // namespace tz
