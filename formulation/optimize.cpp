/*
 * Drives the optimiser window without touching a widget: candidates come from the recipe grid or
 * one database group, go with the targets and egg figures into an Optimizer, and the resulting mix
 * can be written back to the recipe. FormShow fills the boxes and ends in cmb_quelleChange, which
 * rebuilds the candidates and drops the earlier result. btn_optimierenClick copies candidates and
 * their grid rows into solved_ and solvedRows_; showAnswer and btn_uebernehmenClick index the
 * answer by those copies, so order and length must agree. Events are processed inside a running
 * search, so handlers can be entered again meanwhile; busy and cancel_ decide what they do then.
 */
#include "formulation/optimize.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "formulation/explain.h"
#include "formulation/profiles.h"
#include "mix/recipe_warnings.h"
#include "picker/picker.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {

constexpr const char* kNoProfileName = txMark("Bitte einen Namen für das Profil eingeben.");
constexpr const char* kBadTimeLimit =
    txMark("Das Zeitlimit \"%s\" ist keine Zahl von 1 bis 3600 (Sekunden).");
// The optimiser's section of the settings file holds the time limit beside the profiles.
constexpr const char* kTimeSection = "ziele";
constexpr const char* kTimeKey = "zeitlimit";
constexpr const char* kDefaultTimeLimit = "10";

std::optional<double> timeLimitOf(const std::string& text, const Locale& locale) {
    const auto v = tryParseFloat(text, locale);
    // Both ends are allowed: 1 and 3600 pass, 0.5 does not. The range test is negated as a whole
    // so that a NaN, which fails every comparison, is refused too.
    if (!v || !(*v >= 1 && *v <= 3600)) return std::nullopt;
    return v;
}

// Columns ahead of ColDescription are not looked at, so a row filled only there counts as empty.
bool rowHasIngredient(const RecipeGrid& g, int r) {
    for (int c = ColDescription; c < RecipeGrid::kColumns; ++c)
        if (!g.cell(c, r).empty()) return true;
    return false;
}

// Description and supplier together identify an ingredient, compared as exact text. Price, group
// and nutrients may differ and it is still the same one.
bool sameIngredient(const RecipeGrid& g, int r, const Candidate& c) {
    return g.cell(ColDescription, r) == c.description && g.cell(ColSupplier, r) == c.supplier;
}

}  // namespace

Tfrm_optimize::Tfrm_optimize(Ui& ui, RecipeHost& main, std::unique_ptr<LpSolver> solver)
    : Window("frm_optimize"), ui_(ui), main_(main), solver_(std::move(solver)) {}

Tfrm_optimize::~Tfrm_optimize() = default;

void Tfrm_optimize::FormShow() {
    cmb_quelleItems = {tx(kSourceRecipe)};
    // The empty name stands for the recipe and keeps sourceGroups_ in step with cmb_quelleItems,
    // index by index; cmb_quelleChange relies on that.
    sourceGroups_ = {""};
    // The picker's group box begins with its entry for every group, in whatever
    // language it was filled; a database group of that name is still a group.
    const std::vector<std::string>& groups = main_.ingredientGroups();
    for (std::size_t i = 1; i < groups.size(); ++i) {
        cmb_quelleItems.push_back(txFill(tx(kSourceGroup), {groups[i]}));
        sourceGroups_.push_back(groups[i]);
    }
    cmb_quelleText = cmb_quelleItems.front();
    cmb_profilItems = TargetProfiles(main_.settings()).names();
    const auto stored = main_.settings().extraValue(kTimeSection, kTimeKey);
    // The stored text is used only if it parses under the current locale and lies in range;
    // otherwise the box starts with the default.
    edt_zeitlimit = stored && timeLimitOf(*stored, main_.locale()) ? *stored : kDefaultTimeLimit;
    cmb_quelleChange();
}

void Tfrm_optimize::cmb_quelleChange() {
    if (busy) return;
    candidates.clear();
    recipeRows_.clear();
    const IngredientTable& doc = main_.ingredients();
    // The entry is found by its text as shown; its group is the database's own name.
    const auto entry = std::find(cmb_quelleItems.begin(), cmb_quelleItems.end(), cmb_quelleText);
    const std::size_t index = static_cast<std::size_t>(entry - cmb_quelleItems.begin());
    // A text that matches no entry gives an index equal to the number of entries, fails this test
    // and falls back to the recipe, as entry 0 does.
    if (index > 0 && index < sourceGroups_.size()) {
        const std::string& group = sourceGroups_[index];
        for (std::size_t i = 0; i < doc.size(); ++i)
            if (doc.cell(i, IngredientRecord::Gruppe) == group) {
                candidates.push_back(Candidate::fromRecord(doc.record(i)));
                // 0 means "no grid row": recipe rows count from 1, so btn_uebernehmenClick looks
                // such a candidate up by description and supplier.
                recipeRows_.push_back(0);
            }
    } else {
        const RecipeGrid& g = main_.recipe();
        for (int r = 1; r < g.rowCount(); ++r)
            if (rowHasIngredient(g, r)) {
                candidates.push_back(Candidate::fromRow(g.row(r)));
                recipeRows_.push_back(r);
            }
        // The usable share comes from the database record of the same ingredient.
        UsableShares usable;
        usable.build(doc);
        // Where the database has no matching share, upper keeps what the recipe row gave.
        for (Candidate& c : candidates)
            if (const std::string* share = usable.find(c.description, c.supplier)) c.upper = *share;
    }
    // The old result was computed from the previous candidates and must not stay beside the new
    // ones.
    clearResult();
}

EggInput Tfrm_optimize::eggInput() const {
    EggInput eggs;
    const Settings& settings = main_.settings();
    eggs.on = parseBool(settings.eggCalc(), main_.locale());
    if (eggs.on) {
        eggs.eggsPerKg = main_.eggsPerKg();
        // grams(k) is null for a nutrient without an egg figure; those are passed over.
        for (int k = 0; k < kNutrients; ++k)
            if (std::string* grams = eggs.grams(k))
                *grams = settings.eggValue(static_cast<Nutrient>(k));
    }
    return eggs;
}

void Tfrm_optimize::clearResult() {
    answer_ = MixAnswer{};
    lbl_status.clear();
    grd_ergebnis.clear();
    lbl_naehrwerte.clear();
    lbl_satz.clear();
    grd_warum.clear();
    lst_probleme.clear();
    btn_uebernehmenEnabled = false;
}

void Tfrm_optimize::showAnswer(const MixAnswer& a) {
    const Locale& loc = main_.locale();
    // This also resets answer_, so a must not refer to answer_ itself: it would be emptied before
    // being copied.
    clearResult();
    answer_ = a;
    lbl_status =
        headline(a, timedOut_ ? StopCause::TimeLimit : StopCause::Cancelled, edt_zeitlimit, loc);
    lbl_naehrwerte = figureLines(a, loc);
    if (!a.tenths.empty()) {
        // tenths counts tenths of a percent, so 125 is shown as 12.5. Its index is that of
        // solved_, not of candidates, which may have been edited since.
        for (std::size_t i = 0; i < a.tenths.size(); ++i)
            if (a.tenths[i] > 0)
                grd_ergebnis.push_back({solved_[i].name(), formatGeneral(a.tenths[i] / 10.0, loc)});
    } else if (a.outcome == Outcome::Continuous || a.outcome == Outcome::Stopped) {
        // Without one-decimal shares the continuous ones are shown, already in percent; the
        // threshold drops shares that are zero but for rounding.
        for (std::size_t i = 0; i < a.shares.size(); ++i)
            if (a.shares[i] > 1e-9)
                grd_ergebnis.push_back({solved_[i].name(), formatRounded(a.shares[i], 2, loc)});
    }
    lbl_satz = a.sentence;
    for (const CandidateRole& r : a.roles) grd_warum.push_back({r.name, r.role, r.price});
    for (const ShadowPrice& s : a.shadows)
        grd_warum.push_back({s.target, tx("Ziel bindet"), s.text});
    lst_probleme = a.misses;
    for (const std::string& line : a.reachable) lst_probleme.push_back(line);
    // Any one-decimal mix can be taken over, including the best so far of a stopped search and a
    // nearest mix that misses targets.
    btn_uebernehmenEnabled = !a.tenths.empty() && a.outcome != Outcome::Continuous;
}

void Tfrm_optimize::btn_optimierenClick() {
    if (busy) {
        // The running search sits further down this same call stack; it sees the flag the next
        // time it asks keepGoing.
        cancel_ = true;
        return;
    }
    const Locale& loc = main_.locale();
    checkTargets(grd_ziele, loc);
    const auto limit = timeLimitOf(edt_zeitlimit, loc);
    // Thrown before the settings, the old result or busy are touched, so a bad limit leaves the
    // window as it was.
    if (!limit) throw AppError(formatMessage(tx(kBadTimeLimit), edt_zeitlimit));
    if (main_.settings().extraValue(kTimeSection, kTimeKey) != edt_zeitlimit)
        main_.settings().setExtraValue(kTimeSection, kTimeKey, edt_zeitlimit);
    FormulationInput in{candidates, grd_ziele, eggInput()};
    // The constructor throws on an empty candidate list or a figure out of range, so it comes
    // before clearResult and the earlier result survives a refusal.
    Optimizer opt(in, loc, *solver_);
    clearResult();
    solved_ = candidates;
    solvedRows_ = recipeRows_;
    busy = true;
    cancel_ = false;
    timedOut_ = false;
    btn_optimierenCaption = tx("Abbrechen");
    // Resets the window on every way out, including an exception from the solver. Left busy, later
    // clicks would only set cancel_ and no search could start.
    struct Idle {
        Tfrm_optimize& w;
        ~Idle() {
            w.busy = false;
            w.btn_optimierenCaption = tx("Optimieren");
        }
    } idle{*this};
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(*limit));
    // Asked at every simplex iteration: the window stays responsive in every phase.
    const KeepGoing keepGoing = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= eventInterval) {
            ui_.processEvents();
            // Read again after the events, so time spent in their handlers does not count towards
            // the next interval.
            last = std::chrono::steady_clock::now();
        }
        // A cancel that came first wins: the deadline then no longer sets timedOut_, and
        // showAnswer reports a cancelled search rather than the time limit.
        if (!cancel_ && now >= deadline) timedOut_ = true;
        return !cancel_ && !timedOut_;
    };
    // The continuous answer first: with a thousand candidates the one-decimal
    // search may take a moment, and the window shows it meanwhile.
    MixAnswer a = opt.continuous(keepGoing);
    if (a.outcome == Outcome::Continuous) {
        // This interim answer has no tenths yet, so "Übernehmen" stays disabled while the search
        // goes on.
        showAnswer(a);
        ui_.windowChanged(*this);
        ui_.processEvents();
        // The events just processed may have brought a cancel, so that is asked before the search
        // starts. If it is skipped, a has not been moved from and still holds the continuous mix.
        if (keepGoing()) a = opt.oneDecimal(std::move(a), keepGoing);
        // Stopped before the search began: nothing with one decimal yet.
        if (a.outcome == Outcome::Continuous) a.outcome = Outcome::Stopped;
    }
    showAnswer(a);
}

void Tfrm_optimize::btn_uebernehmenClick() {
    // The size check keeps the indexing of tenths below within range, whatever led to this call.
    if (busy || !btn_uebernehmenEnabled || answer_.tenths.size() != solved_.size()) return;
    // The whole result is one undo step, not one per row.
    main_.editRecipe([&](RecipeGrid& g, const RecipeHost::TypeShare& typeShare) {
        // Rows already given a share: the lookup below cannot hand one row to two candidates of
        // the same name and supplier, and the last loop knows which rows to leave alone.
        std::set<int> written;
        for (std::size_t i = 0; i < solved_.size(); ++i) {
            const Candidate& c = solved_[i];
            const int t = answer_.tenths[i];
            int r = solvedRows_[i];
            // The recipe may have changed since the search. If row 3 was deleted, the candidate
            // from row 4 now stands in row 3; the remembered row no longer matches and the grid is
            // searched instead.
            if (r <= 0 || r >= g.rowCount() || !sameIngredient(g, r, c)) {
                r = 0;
                for (int row = 1; row < g.rowCount() && r == 0; ++row)
                    if (!written.count(row) && sameIngredient(g, row, c)) r = row;
            }
            if (r == 0) {
                // An ingredient neither in the recipe nor in the mix needs no row.
                if (t == 0) continue;
                // A new ingredient goes into the empty last row, as the picker puts it there.
                r = g.rowCount() - 1;
                g.setCell(ColDescription, r, c.description);
                g.setCell(ColGroup, r, c.group);
                g.setCell(ColSupplier, r, c.supplier);
                g.setCell(ColPrice, r, c.price);
                for (int k = 0; k < kNutrients; ++k)
                    g.setCell(nutrientInfo(k).gridColumn, r,
                              c.nutrients[static_cast<std::size_t>(k)]);
                g.setCell(ColBulk, r, c.bulk);
            }
            written.insert(r);
            // As typed: the cost cell, the box and the hints follow.
            typeShare(r, t == 0 ? "0" : formatGeneral(t / 10.0, main_.locale()));
        }
        // Rows the result does not use stay in the recipe with share 0.
        for (int r = 1; r < g.rowCount(); ++r)
            if (!written.count(r) && rowHasIngredient(g, r) && g.cell(ColShare, r) != "0")
                typeShare(r, "0");
    });
}

void Tfrm_optimize::cmb_profilChange() {
    const std::vector<std::string> names = TargetProfiles(main_.settings()).names();
    // Only an exact match with a stored name loads targets; any other text leaves the table as it
    // is.
    for (const std::string& n : names)
        if (n == cmb_profilText) grd_ziele = TargetProfiles(main_.settings()).load(n);
}

void Tfrm_optimize::btn_profil_speichernClick() {
    if (cmb_profilText.empty()) throw AppError(tx(kNoProfileName));
    checkTargets(grd_ziele, main_.locale());
    TargetProfiles profiles(main_.settings());
    profiles.save(cmb_profilText, grd_ziele);
    cmb_profilItems = profiles.names();
}

void Tfrm_optimize::btn_profil_loeschenClick() {
    TargetProfiles profiles(main_.settings());
    profiles.remove(cmb_profilText);
    cmb_profilItems = profiles.names();
    // Only the name is cleared; the targets in the table stay and can be saved again under another
    // name.
    cmb_profilText.clear();
}

void Tfrm_optimize::btn_schliessenClick() {
    // Ends a search that is still running behind the closed window. Without one it has no effect,
    // as btn_optimierenClick resets the flag at its start.
    cancel_ = true;
    ui_.closeWindow(*this);
}

}  // namespace tz
