#pragma once
// Logic of the database editor window.
#include <string>

#include "database/ingredient.h"
#include "platform/ui.h"

namespace tz {

class Tfrm_db : public Window {
public:
    Tfrm_db() : Window("frm_db") {}

    std::string Caption = "Datenbank";
    IngredientDatabase database;
    // The editor's change flag and file, shared with the main window's picker.
    bool& lstchange = database.lstchange;
    std::string& dbfiles = database.dbfiles;
};

}  // namespace tz
