#pragma once
// Logic of the database editor window.
#include <string>

#include "database/ingredient.h"
#include "database/list_order.h"
#include "platform/ui.h"

namespace tz {

class Tfrm_db : public Window {
public:
    Tfrm_db() : Window("frm_db") {}

    std::string Caption = "Datenbank";
    // The sort state both ingredient lists share; the program wires it.
    ListSortState* listOrder = nullptr;
    IngredientDatabase database;
    // The editor's change flag and file, shared with the main window's picker.
    bool& lstchange = database.lstchange;
    std::string& dbfiles = database.dbfiles;
};

}  // namespace tz
