#pragma once
// The main window's mix files: saving and loading, the question before a
// changed mix is lost, the "Zuletzt geöffnet" menu, files dropped onto the
// window, the recovery copies a program left behind, and the CSV export.
#include <string>
#include <vector>

#include "app/main_panels.h"
#include "app/mix_changes.h"
#include "app/mix_form.h"
#include "app/recipe_editing.h"
#include "platform/controls.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace tz {

class MixFiles {
public:
    MixFiles(MixForm& form, RecipeEditing& editing, MixChanges& changes, SlidePanels& panels,
             Settings& settings, const Locale& locale, Ui& ui);

    bool historyflag = false;
    std::vector<MenuItem> historyItems;  // "Zuletzt geöffnet"
    // The dialogs propose the file last chosen (or the recent file asked for).
    FileDialogRequest OpenDialog1{tx("Tandorix-Mix (*.tdx)|*.tdx"), "tdx", "", ""};
    FileDialogRequest SaveDialog1{tx("Tandorix-Mix (*.tdx)|*.tdx"), "tdx", "", ""};

    // Writes the mix to a file chosen in the save dialog.
    void save();
    // Loads a mix file chosen in the open dialog, or the recent file asked for.
    void open();
    // Loads the mix file at path into the window (also a path given at start).
    void load(const std::string& path);
    // A changed mix asks "Der Mix wurde geändert. Speichern?". False when the user stays.
    bool closeQuery();
    // One .tdx opens as "Öffnen" does, other files are refused.
    void dropFiles(const std::vector<std::string>& paths);

    // After a save or a parsed load: path to the head of "Zuletzt geöffnet".
    void pushRecent(const std::string& path);
    // The "Zuletzt geöffnet" items as the settings hold them.
    void rebuildHistoryMenu();
    // Loads the file a "Zuletzt geöffnet" slot holds now.
    void openRecent(int slot);
    // Asks, empties the recent files and says a restart is needed; true when it is.
    bool clearHistory();

    // Offers each copy a program left that did not end normally; "Ja" shows its
    // mix as unsaved, "Nein" deletes it.
    void offerRecoveryCopies();

    // The recipe, its totals and the mix fields to a chosen CSV file.
    void exportCsv();

private:
    void restoreRecovered(const RecoveredMix& recovered);

    MixForm& form_;
    RecipeEditing& editing_;
    MixChanges& changes_;
    SlidePanels& panels_;
    Settings& settings_;
    const Locale& locale_;
    Ui& ui_;
};

}  // namespace tz
