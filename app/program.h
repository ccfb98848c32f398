#pragma once
// Creates the six windows in the program's order and wires their references.
#include <memory>
#include <string>

#include "app/main.h"
#include "database/edit.h"
#include "database/list_order.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "windows/calc.h"
#include "windows/options.h"
#include "windows/over.h"
#include "windows/print.h"

namespace tz {

class Program {
public:
    // The main window's start-up sequence runs before the other five exist.
    Program(Ui& ui, const std::string& programFolder, const Locale& locale, Clock today);

    Tfrm_main& frm_main() { return *main_; }
    Tfrm_db& frm_db() { return *db_; }
    Tfrm_calc& frm_calc() { return *calc_; }
    Tfrm_options& frm_options() { return *options_; }
    Tfrm_print& frm_print() { return *print_; }
    Tfrm_over& frm_over() { return *over_; }

private:
    ListSortState listOrder_;  // shared by the editor's and the picker's list
    std::unique_ptr<Tfrm_main> main_;
    std::unique_ptr<Tfrm_db> db_;
    std::unique_ptr<Tfrm_calc> calc_;
    std::unique_ptr<Tfrm_options> options_;
    std::unique_ptr<Tfrm_print> print_;
    std::unique_ptr<Tfrm_over> over_;
};

}  // namespace tz
