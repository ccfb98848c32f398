/*
 * Turns the solver's findings into sentences by choosing a text for each kind of finding and
 * filling its numbered places with formatted figures. putInWords is the main path: it reads the
 * data fields of a MixAnswer and writes the text fields beside them, ending with the verdict
 * sentence. targetInWords serves the bounds, the misses and the shadow prices, so a target reads
 * the same wherever it turns up. headline and figureLines work from the data fields directly and
 * do not depend on putInWords having run. No state is kept between calls.
 */
#include "formulation/explain.h"

#include <cmath>
#include <initializer_list>

#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

// These constants are only marked for translation here; tx is applied where a text is used, so the
// language is settled at that moment and not when the constant is set up.
constexpr const char* kNothingBindsText = txMark(
    "Kein Ziel und keine Grenze treibt den Preis: der Mix nimmt die günstigsten "
    "Zutaten.");
constexpr const char* kNearestShownText = txMark(
    "Keine Mischung mit einer Nachkommastelle hält alle Ziele ein; am nächsten "
    "kommt die gezeigte.");
// Weaker than the text above on purpose: it must not call the shown mix the nearest, since a
// nearer one was not ruled out.
constexpr const char* kNearerMayExistText = txMark(
    "Keine Mischung mit einer Nachkommastelle hält alle Ziele ein; die gezeigte "
    "kommt nahe heran, eine noch nähere kann es geben.");
constexpr const char* kNearestStoppedText = txMark(
    "Keine Mischung mit einer Nachkommastelle hält alle Ziele ein; die Suche "
    "nach der nächsten wurde abgebrochen, die gezeigte ist die beste bis dahin.");
// Belongs to a miss and not to a verdict: here there is no mix to show at all.
constexpr const char* kNearestSearchStoppedText = txMark(
    "Die Suche nach der nächsten Mischung wurde abgebrochen, bevor eine gefunden "
    "war.");

// "A, B und C".
std::string listInWords(const std::vector<std::string>& items) {
    // Gathers all items but the last, which follows after "und": A, B, C gives the head "A, B" and
    // then "A, B und C". Writing i + 1 < size() instead of i < size() - 1 avoids an unsigned wrap
    // on an empty list.
    std::string head;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) head += (i == 0 ? "" : ", ") + items[i];
    if (items.size() < 2) return items.empty() ? std::string() : items.front();
    return txFill(tx("%1 und %2"), {head, items.back()});
}

std::string roleInWords(Role role) {
    switch (role) {
        case Role::Fixed:
            return tx("fest vorgegeben");
        case Role::OnlyMinimum:
            return tx("nur mit seinem Mindestanteil im Mix");
        case Role::Out:
            return tx("nicht im Mix");
        case Role::AtLimit:
            return tx("bis zur Grenze eingesetzt");
        case Role::SetByTargets:
            return tx("im Mix, Anteil von den Zielen bestimmt");
        case Role::OutTied:
            return tx("nicht im Mix (ebenso günstig)");
    }
    // Each case above returns, so this is reached only by a value outside the enumerators.
    return {};
}

// The meaning of priceFigure depends on the role: for an ingredient held out or at its minimum it
// is the price below which it pays, for one at its limit the price up to which it stays there. An
// empty text means there is no price to tell.
std::string rolePriceInWords(const CandidateRole& r, const Locale& locale) {
    switch (r.kind) {
        case Role::Fixed:
            return {};
        case Role::OnlyMinimum:
        case Role::Out:
            // A figure of zero or less means that no positive price would bring the ingredient in,
            // so the text says it does not pay even as a gift.
            return r.priceFigure > 0
                       ? txFill(tx("lohnt unter %1 €/kg"), {formatFixed2(r.priceFigure, locale)})
                       : std::string(tx("lohnt auch geschenkt nicht"));
        case Role::AtLimit:
            return txFill(tx("bliebe so bis %1 €/kg"), {formatFixed2(r.priceFigure, locale)});
        case Role::SetByTargets:
            if (!r.hasRange) return {};
            // The upper end can be infinite, when no price rise changes which ingredients are
            // used; that gets its own wording because infinity cannot be printed as a price.
            return std::isfinite(r.rangeHigh)
                       ? txFill(
                             tx("behält seine Zutaten von %1 bis %2 €/kg (ungerundeter Mix)"),
                             {formatFixed2(r.rangeLow, locale), formatFixed2(r.rangeHigh, locale)})
                       : txFill(tx("behält seine Zutaten von %1 bis beliebig viel €/kg "
                                   "(ungerundeter Mix)"),
                                {formatFixed2(r.rangeLow, locale)});
        case Role::OutTied:
            return txFill(tx("lohnt unter %1 €/kg"), {formatFixed2(r.priceFigure, locale)});
    }
    return {};
}

std::string shadowInWords(const ShadowPrice& s, const Locale& locale) {
    // The sign is dropped because the wording carries it: raising a minimum costs money, raising a
    // maximum saves it. The same amount fills both places marked %1.
    const std::string amount = formatRounded(std::fabs(s.euroPerPoint), 3, locale);
    if (!s.hasRange)
        return txFill(s.ref.isMin ? tx("jeder Prozentpunkt mehr kostet %1 € je kg, einer "
                                       "weniger spart %1 €")
                                  : tx("jeder Prozentpunkt mehr spart %1 € je kg, einer "
                                       "weniger kostet %1 €"),
                      {amount});
    // The price per point holds only while the target stays between validFrom and validTo, so the
    // range is named with it. It comes from the unrounded mix, which the text says too.
    return txFill(s.ref.isMin ? tx("jeder Prozentpunkt mehr kostet %1 € je kg, einer weniger "
                                   "spart %1 €; gilt von %2 bis %3 % %4 (ungerundeter Mix)")
                              : tx("jeder Prozentpunkt mehr spart %1 € je kg, einer weniger "
                                   "kostet %1 €; gilt von %2 bis %3 % %4 (ungerundeter Mix)"),
                  {amount, formatRounded(s.validFrom, 1, locale),
                   formatRounded(s.validTo, 1, locale), nutrientName(s.ref.nutrient)});
}

std::string reachInWords(const Reach& r, const Locale& locale) {
    if (!r.possible)
        return txFill(tx("%1: nicht erreichbar, die Grenzen der Zutaten lassen keinen Mix zu"),
                      {nutrientName(r.nutrient)});
    // The ends are rounded inwards, the low one up and the high one down, so the text never
    // promises more than can be reached: 12.34 to 45.67 reads "12,4 bis 45,6".
    return txFill(tx("%1: mit diesen Zutaten %2 bis %3 % erreichbar"),
                  {nutrientName(r.nutrient), formatOneDecimal(r.low, locale, 1),
                   formatOneDecimal(r.high, locale, -1)});
}

std::string verdictInWords(const MixAnswer& a, const Locale& locale) {
    std::vector<std::string> bounds;
    const bool conflict = a.verdict == Verdict::Conflict || a.verdict == Verdict::ConflictStopped;
    // A conflict names the bounds that clash, any other verdict the ones that set the price; the
    // verdicts with a fixed text ignore the list.
    for (const BoundRef& b : conflict ? a.conflicting : a.priceSetters)
        bounds.push_back(boundInWords(b, locale));
    switch (a.verdict) {
        case Verdict::None:
            return {};
        case Verdict::NothingBinds:
            return tx(kNothingBindsText);
        case Verdict::Binding:
            // One bound and several need different sentences, because "diese Grenze" has to agree
            // in number.
            return txFill(bounds.size() == 1 ? tx("Den Preis bestimmen %1; ohne diese Grenze "
                                                  "wäre der Mix billiger.")
                                             : tx("Den Preis bestimmen %1; ohne diese "
                                                  "Grenzen wäre der Mix billiger."),
                          {listInWords(bounds)});
        case Verdict::Conflict:
        case Verdict::ConflictStopped: {
            // After a colon the bounds are joined by commas alone, without the "und" that
            // listInWords would put before the last.
            std::string list;
            for (std::size_t i = 0; i < bounds.size(); ++i)
                list += (i == 0 ? "" : ", ") + bounds[i];
            return a.verdict == Verdict::Conflict
                       ? txFill(tx("Diese Grenzen passen nicht zusammen: %1."), {list})
                       : txFill(tx("Suche abgebrochen: Diese Grenzen passen nicht zusammen, doch "
                                   "vielleicht sind nicht alle nötig: %1."),
                                {list});
        }
        case Verdict::NearestShown:
            return tx(kNearestShownText);
        case Verdict::NearerMayExist:
            return tx(kNearerMayExistText);
        case Verdict::NearestStopped:
            return tx(kNearestStoppedText);
    }
    return {};
}

}  // namespace

const char* nutrientName(int nutrient) {
    // The nutrient must be a valid index into kNutrientNames.
    return tx(kNutrientNames[static_cast<std::size_t>(nutrient)]);
}

std::string targetInWords(const TargetRef& t) {
    // Uses the text as typed and not a reformatted number, so the user recognises the entry.
    return txFill(t.isMin ? tx("%1 min %2 %") : tx("%1 max %2 %"),
                  {nutrientName(t.nutrient), t.typed});
}

std::string boundInWords(const BoundRef& b, const Locale& locale) {
    // The typed share comes first; a bound made by BoundRef::usedUp has none, so the solver's
    // figure is shown with at most two decimals.
    const std::string share = b.typed.empty() ? formatRounded(b.shareFigure, 2, locale) : b.typed;
    switch (b.kind) {
        case BoundRef::Upper:
            return txFill(tx("%1 höchstens %2 %"), {b.ingredient, share});
        case BoundRef::Lower:
            return txFill(tx("%1 mindestens %2 %"), {b.ingredient, share});
        case BoundRef::Fixed:
            return txFill(tx("%1 fest %2 %"), {b.ingredient, share});
        case BoundRef::Target:
            return targetInWords(b.target);
    }
    return {};
}

std::string missInWords(const Miss& m, const Locale& locale) {
    // Shares are held in tenths of a percent, so 305 reads "30,5". Only the share and sum cases
    // below use this text.
    const std::string share = formatGeneral(m.tenths / 10.0, locale);
    switch (m.kind) {
        case Miss::BelowLower:
            return txFill(tx("%1: Anteil %2 % unter seiner Untergrenze"), {m.ingredient, share});
        case Miss::AboveUpper:
            return txFill(tx("%1: Anteil %2 % über seiner Obergrenze"), {m.ingredient, share});
        case Miss::SharesSum:
            return txFill(tx("Die Anteile ergeben %1 % statt 100 %"), {share});
        case Miss::TrueContent:
            // Content and amount are both percent × 10^13, hence scale 13: an amount of
            // 120000000000 reads "0,012". They are formatted as integers so that a tiny miss is
            // not rounded away.
            return txFill(m.target.isMin ? tx("%1: wahrer Gehalt %2 %, %3 Prozentpunkte zu wenig")
                                         : tx("%1: wahrer Gehalt %2 %, %3 Prozentpunkte zu viel"),
                          {targetInWords(m.target), formatExact(m.content, 13, locale),
                           formatExact(m.amount, 13, locale)});
        case Miss::BoxFigure:
            // The box figure is a whole percent, while its amount is in millionths, hence scale 6
            // here and not 13.
            return txFill(m.target.isMin
                              ? tx("%1: die Kalkulation zeigt %2 %, %3 Prozentpunkte zu wenig")
                              : tx("%1: die Kalkulation zeigt %2 %, %3 Prozentpunkte zu viel"),
                          {targetInWords(m.target), std::to_string(m.shown),
                           formatExact(m.amount, 6, locale)});
        case Miss::NoMixWithinBounds:
            return tx("Keine Mischung mit einer Nachkommastelle hält die Grenzen der Zutaten ein.");
        case Miss::NearestNotFound:
            // The quarter of a second is part of the sentence, so the text has to follow if the
            // search's time limit changes.
            return tx("Die Suche nach der nächsten Mischung fand in einer Viertelsekunde keine.");
        case Miss::NearestStopped:
            return tx(kNearestSearchStoppedText);
    }
    return {};
}

std::vector<std::string> missesInWords(const std::vector<Miss>& misses, const Locale& locale) {
    std::vector<std::string> out;
    for (const Miss& m : misses) out.push_back(missInWords(m, locale));
    return out;
}

// Every text is derived from data fields that stay untouched, and the lists are replaced or
// cleared first. It can therefore run again on the same answer, for example after a change of
// language, without doubling entries.
void putInWords(MixAnswer& a, const Locale& locale) {
    a.misses = missesInWords(a.missed, locale);
    a.conflict.clear();
    for (const BoundRef& b : a.conflicting) a.conflict.push_back(boundInWords(b, locale));
    a.reachable.clear();
    for (const Reach& r : a.reach) a.reachable.push_back(reachInWords(r, locale));
    // Taken by reference, since the texts are stored in the answer's own entries.
    for (CandidateRole& r : a.roles) {
        r.role = roleInWords(r.kind);
        r.price = rolePriceInWords(r, locale);
    }
    for (ShadowPrice& s : a.shadows) {
        s.target = targetInWords(s.ref);
        s.text = shadowInWords(s, locale);
    }
    a.sentence = verdictInWords(a, locale);
}

// Picks the headline by outcome. Only a stopped search looks at cause, and timeLimit is used only
// if the time limit ended it.
std::string headline(const MixAnswer& a, StopCause cause, const std::string& timeLimit,
                     const Locale& locale) {
    const std::string price = formatFixed2(a.pricePerKg, locale);
    const bool timedOut = cause == StopCause::TimeLimit;
    switch (a.outcome) {
        case Outcome::Optimal:
            return txFill(tx("Günstigster Mix mit einer Nachkommastelle: %1 € je kg"), {price});
        case Outcome::Stopped: {
            // Without tenths there is no one-decimal mix, so neither a price nor a gap can be
            // named.
            if (a.tenths.empty())
                return timedOut
                           ? txFill(tx("Zeitlimit von %1 s erreicht: noch kein Mix mit "
                                       "einer Nachkommastelle gefunden"),
                                    {timeLimit})
                           : std::string(tx("Abgebrochen: noch kein Mix mit einer Nachkommastelle "
                                            "gefunden"));
            // An upper bound, so rounded up.
            const std::string gap =
                formatGeneral(std::ceil(a.gapPerKg * 1000 - 1e-9) / 1000, locale);
            // The gap is rounded up to a tenth of a cent, since "höchstens" must stay true: 0.0123
            // becomes 0,013. Taking off 1e-9 first keeps an exact 0.012 from becoming 0,013
            // through floating-point noise.
            return timedOut ? txFill(tx("Zeitlimit von %1 s erreicht: bester bisher "
                                        "gefundener Mix, %2 € je kg, höchstens %3 € je kg "
                                        "über dem günstigsten möglichen Mix"),
                                     {timeLimit, price, gap})
                            : txFill(tx("Abgebrochen: bester bisher gefundener Mix, %1 € je "
                                        "kg, höchstens %2 € je kg über dem günstigsten "
                                        "möglichen Mix"),
                                     {price, gap});
        }
        case Outcome::TargetsMissed:
            return tx("Kein Mix mit einer Nachkommastelle hält alle Ziele ein");
        case Outcome::Infeasible:
            return tx("Diese Ziele sind mit den Zutaten nicht erreichbar");
        case Outcome::Continuous:
            // This price belongs to unrounded shares, and the text says so because the one-decimal
            // mix may cost more.
            return txFill(tx("Vorläufig (Anteile ungerundet): %1 € je kg; der Mix mit einer "
                             "Nachkommastelle wird gesucht …"),
                          {price});
    }
    return {};
}

std::vector<std::string> figureLines(const MixAnswer& a, const Locale& locale) {
    std::vector<std::string> out;
    const std::string price = formatFixed2(a.pricePerKg, locale);
    // A one-decimal mix gets the price and a line per nutrient, even if it misses targets.
    if (!a.tenths.empty()) {
        out.push_back(txFill(tx("Preis: %1 € je kg"), {price}));
        // Shows the true content, to two decimals, beside the whole percent of the "Kalkulation"
        // box, as the two can differ and a target can be missed on either.
        for (int k = 0; k < kNutrients; ++k)
            out.push_back(txFill(tx("%1: %2 % (Kalkulation %3 %)"),
                                 {nutrientName(k), formatRounded(a.trueContent[k], 2, locale),
                                  std::to_string(a.boxFigure[k])}));
    } else if ((a.outcome == Outcome::Continuous || a.outcome == Outcome::Stopped) &&
               !a.shares.empty()) {
        // With only continuous shares at hand, just the price is given and marked as unrounded.
        // Without shares, or for other outcomes lacking a one-decimal mix, the list stays empty.
        out.push_back(txFill(tx("Preis (Anteile ungerundet): %1 € je kg"), {price}));
    }
    return out;
}

}  // namespace tz
