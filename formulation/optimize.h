#pragma once
// Logic of the window "Mix optimieren": targets, candidates, profiles, the
// search and "Übernehmen" into the recipe of the window it serves.
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "formulation/lp_solver.h"
#include "formulation/optimizer.h"
#include "formulation/problem.h"
#include "formulation/recipe_host.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

// The source box's entries, shown through tx(): the recipe's rows, or one group.
inline constexpr const char* kSourceRecipe = txMark("Zutaten des Rezepts");
inline constexpr const char* kSourceGroup = txMark("Gruppe: %1");

class Tfrm_optimize : public Window {
public:
    Tfrm_optimize(Ui& ui, RecipeHost& main, std::unique_ptr<LpSolver> solver = makeCoinSolver());
    ~Tfrm_optimize() override;

    // The window opens: candidates from the recipe, the source list and the profiles.
    void FormShow();
    // A new entry in the source box: takes the recipe's rows or one group of the database.
    void cmb_quelleChange();
    // "Optimieren" (while a search runs the button reads "Abbrechen" and stops it).
    void btn_optimierenClick();
    // "Übernehmen": writes the shares into the recipe; the box and hints follow.
    void btn_uebernehmenClick();
    // A profile picked in the profile box: its targets go into the table.
    void cmb_profilChange();
    // "Profil speichern": stores the targets under the profile box's name.
    void btn_profil_speichernClick();
    // "Profil löschen": removes the profile named in the box.
    void btn_profil_loeschenClick();
    // "Schließen": hides the window.
    void btn_schliessenClick();

    // ---- state the view shows ----
    std::string Caption = tx("Mix optimieren");
    Targets grd_ziele;                  // rows Protein..Löslichkeit, columns min/max
    std::vector<Candidate> candidates;  // grd_zutaten
    std::vector<std::string> cmb_quelleItems;
    std::string cmb_quelleText = tx(kSourceRecipe);
    std::vector<std::string> cmb_profilItems;
    std::string cmb_profilText;
    bool busy = false;
    std::string btn_optimierenCaption = tx("Optimieren");
    bool btn_uebernehmenEnabled = false;
    // Seconds a search may take before it shows the best mix found so far.
    std::string edt_zeitlimit = "10";

    // Result beside the targets.
    std::string lbl_status;                                // headline
    std::vector<std::array<std::string, 2>> grd_ergebnis;  // ingredient, share
    std::vector<std::string> lbl_naehrwerte;               // price and nutrient lines
    std::string lbl_satz;                                  // what bounds the result
    std::vector<std::array<std::string, 3>> grd_warum;     // name, role, price / effect
    std::vector<std::string> lst_probleme;                 // misses, conflicts, reachable ranges

    const MixAnswer& answer() const { return answer_; }
    // How often the search lets pending events through.
    std::chrono::milliseconds eventInterval{40};

private:
    void showAnswer(const MixAnswer& a);
    void clearResult();
    EggInput eggInput() const;

    Ui& ui_;
    RecipeHost& main_;
    std::unique_ptr<LpSolver> solver_;
    MixAnswer answer_;
    std::vector<Candidate> solved_;          // the candidates the answer belongs to
    std::vector<int> recipeRows_;            // grid row of each recipe candidate, else 0
    std::vector<std::string> sourceGroups_;  // per entry of the source box; "" = the recipe
    std::vector<int> solvedRows_;
    bool cancel_ = false;
    bool timedOut_ = false;
};

}  // namespace tz
