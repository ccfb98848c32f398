#pragma once
// The main window's ingredient picker: the sliding panel's list of the current
// database, the reload the editor asks for, the group filter, sorting, taking
// an ingredient into the recipe, and "Bearbeiten".
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "app/main_panels.h"
#include "app/recipe_editing.h"
#include "picker/picker.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace tz {

class ListSortState;
class Tfrm_db;
struct EditorLink;

class PickerLink {
public:
    // window: the main window, which shows the panel sliding while a file loads.
    PickerLink(Window& window, Picker& picker, std::array<std::string, 3>& statusBar,
               SlidePanels& panels, RecipeEditing& editing, Settings& settings, Ui& ui);

    // Set by the program once the editor exists.
    Tfrm_db* frm_db = nullptr;
    // The file the editor opened and its change flag, which the picker reads.
    EditorLink* editorLink = nullptr;
    // The sort state both ingredient lists share.
    ListSortState* listOrder = nullptr;

    // Start-up: the default database into the list, when there is one.
    void loadAtStart();
    // Slides the panel up and reads the database again when a reload is pending.
    void open();
    void close();
    // The group box's text changed: reads the file and lists that group.
    void groupChanged();
    // The chosen ingredient into the recipe's last row.
    void takeChosen();
    // Sorts by that column, a second click the other way.
    void columnClick(int column);
    // Order of the list rows at two positions under the shared sort state.
    int compare(std::size_t a, std::size_t b) const;
    // Opens the database editor on the default database.
    void editDatabase();

private:
    // Status count and the picker's lists from a freshly read document.
    void fill(PickerDocument&& document, std::optional<PickerSource> source = {});
    // The editor's change flag; before the editor exists the request is kept here.
    bool lstchange() const;
    void setLstchange(bool value);

    Window& window_;
    Picker& picker_;
    std::array<std::string, 3>& statusBar_;
    SlidePanels& panels_;
    RecipeEditing& editing_;
    Settings& settings_;
    Ui& ui_;
    bool lstchange_ = false;
};

}  // namespace tz
