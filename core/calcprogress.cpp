// What the calculation window shows of the scores while a distribution is calculated, its
// headline and the summary of the conditions in force.
#include "enginehost.h"
#include "numbers.h"
#include "optimizer.h"
#include "poolsround.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using Comp = DistributionOptimizer::Comp;

// The width the best label may take before the short forms are used.
constexpr int BESTLABELWIDTH = 183;

// The value a condition kind shows: the count, or for kinds 1 and 2 the highest deviation
// and the cases at it.
struct KindValue {
    // The count for the kind; for kinds 1 and 2 it holds the cases at the highest deviation, not a
    // total over all deviations.
    uint64_t value = 0;
    int deviation = 0;
};

// Picks one counter of the score per kind. Kinds 1 and 2 each read their own block of 21 counters:
// kind 1 from DEVIATIONS, kind 2 from DEVIATIONS + 21. Kind 4 and any higher kind fall to the
// filter hits.
KindValue kindvalue(const Comp& score, int kind) {
    const uint64_t* c = score.m_aullCounters;
    KindValue v;
    switch (kind) {
    case 0:
        v.value = c[Comp::DUPLICATES];
        break;
    case 1:
    case 2: {
        const uint64_t* deviations = c + Comp::DEVIATIONS + 21 * (kind - 1);
        // Scans down from deviation 20 and stops at the first non-zero entry. For example, if
        // counters 5 to 20 are zero and counter 4 holds 7, the result is deviation 4 with value 7.
        // Entry 0 is never read, so when every deviation is zero both fields stay 0.
        for (int d = 20; d >= 1; --d) {
            if (deviations[d] > 0) {
                v.deviation = d;
                v.value = deviations[d];
                break;
            }
        }
        break;
    }
    case 3:
        v.value = c[Comp::PENALTY];
        break;
    default:
        v.value = c[Comp::FILTERHITS];
        break;
    }
    return v;
}

// The thousands separator follows the decimal setting: "." beside a decimal comma.
bool thousandspoint() {
    return enginehost().options().bDecimalComma;
}

wxString counttext(uint64_t value) {
    // Counts above INT_MAX are shown as INT_MAX, because inttostring takes an int.
    const int shown = value > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
    return inttostring(shown, thousandspoint(), false);
}

wxString kindtext(int kind, const KindValue& v) {
    // A zero value shows "+" for every kind, so a ranged kind with no deviation never reaches the
    // "%d:%d" form.
    if (v.value == 0)
        return wxT("+");
    if (kind == 1 || kind == 2)
        return wxString::Format(wxT("%d:%d"), v.deviation, static_cast<int>(v.value));
    if (kind == 3) {
        // The penalty in hundreds, two decimals, in the user's decimal style.
        wxString text = wxString::Format(wxT("%.2f"), static_cast<double>(v.value) / 100.0);
        // The penalty is kept in hundredths. For example, 12345 formats as "12.345"-free "123.45"
        // before its decimal point is adapted.
        changedecimalpoint(text, !enginehost().options().bDecimalComma);
        return text;
    }
    return counttext(v.value);
}

// The sine of the share of the lines (for the penalty: of a hundred times the lines).
double gaugesine(int kind, uint64_t value, int lines) {
    // The full scale is the line count, or for the penalty a hundred times it, because the penalty
    // is counted in hundredths. Without lines the gauge is full (1.0).
    const double f = static_cast<double>(lines) * (kind == 3 ? 100.0 : 1.0);
    if (f <= 0)
        return 1.0;
    const double v = std::min(f, static_cast<double>(value));
    // The value is clamped to the scale, and its share is mapped onto a quarter sine, so small
    // shares rise fast. For example, 50 of 100 lines gives sin(pi/4) ≈ 0.707.
    return std::sin(v * 1.5707963269 / f);
}

// The height of an equal-tips bar of count c with the unit u.
int barheight(uint64_t count, float unit) {
    const float f = static_cast<float>(count) * unit;
    // The code simplifies to height = f·(g+1)/6, where g falls from 10 at f = 150 to 2 at f =
    // 1500. For example, f = 150 gives 150·11/6 = 275.
    const float g = (1500.0f - f) / 1350.0f * 8.0f + 2.0f;
    int height = static_cast<int>(f * ((g - (g - 1.0f) * 0.5f) / 3.0f));
    // Any non-zero count gets a bar of at least 25, so it stays visible beside the empty bars.
    if (count > 0 && height <= 24)
        height = 25;
    return height;
}

} // namespace

void DistributionOptimizer::drawprogress(int which, int mode, int deciding) {
    EngineHost& host = enginehost();
    const DistributionOptimizer* best = m_pTemplate;
    // which 1 shows the current score; any other value shows the recorded one. mode > 0 is live,
    // mode 0 is finished, and mode < 0 shows "-" as the round.
    const Comp& shown = which == 1 ? m_cmpCurrent : m_cmpRecorded;
    const bool live = mode > 0;
    const int lines = m_iLines;

    // Only kinds that restrict something get a gauge; the others are left as they were.
    for (int kind = 0; kind < 5; ++kind) {
        if (!m_aiRestricts[kind])
            continue;
        const bool ranged = kind == 1 || kind == 2;
        KindValue bestvalue;
        if (best) {
            bestvalue = kindvalue(best->m_cmpRecorded, kind);
            int gauge = 0;
            if (bestvalue.value > 0) {
                double share = gaugesine(kind, bestvalue.value, lines);
                // Ranged kinds split the gauge into thirds. Deviation 1 fills the lowest third,
                // and any higher deviation is lifted into the middle third. The result is then
                // clamped to 25..994 of 1000.
                if (ranged)
                    share = share / 3.0 + (bestvalue.deviation > 1 ? 1.0 / 3.0 : 0.0);
                gauge = std::clamp(static_cast<int>(share * 1000.0), 25, 994);
            }
            host.calcsetgauge(CalcGauge::bestkind, kind, gauge, CalcColour::red);
            host.calcsetlabel(CalcLabel::bestkind, kind, kindtext(kind, bestvalue));
        } else {
            host.calcsetgauge(CalcGauge::bestkind, kind, 1000, CalcColour::lightgrey);
        }

        // When not live, the current column is greyed out and emptied, while the best column still
        // shows.
        if (!live) {
            host.calcsetgauge(CalcGauge::currentkind, kind, 1000, CalcColour::lightgrey);
            host.calcsetlabel(CalcLabel::currentkind, kind, wxString());
            continue;
        }
        const KindValue current = kindvalue(shown, kind);
        int gauge = 0;
        if (current.value > 0) {
            double share = gaugesine(kind, current.value, lines);
            if (ranged) {
                // The third a deviation falls in, against the best distribution's.
                double third = 0.0;
                // This compares deviations with the best distribution's. When there is no best,
                // bestvalue stays zero. An equal deviation lands in third 0 or 1, a worse one
                // lands one third higher, and a better one lands in the lowest third.
                if (bestvalue.deviation == current.deviation)
                    third = current.deviation > 1 ? 1.0 / 3.0 : 0.0;
                else if (bestvalue.deviation < current.deviation)
                    third = bestvalue.deviation > 1 ? 2.0 / 3.0 : 1.0 / 3.0;
                share = share / 3.0 + third;
            }
            // Only a floor is applied here; share stays at or below 1, so the gauge stays at or
            // below 1000.
            gauge = std::max(static_cast<int>(share * 1000.0), 25);
        }
        wxString text = kindtext(kind, current);
        // deciding numbers the kinds 1 to 5 and the levels from 6 upward (level = deciding − 6).
        // It marks what decided the last comparison.
        if (deciding == kind + 1)
            text += wxT(" *");
        host.calcsetgauge(CalcGauge::currentkind, kind, gauge, CalcColour::red);
        host.calcsetlabel(CalcLabel::currentkind, kind, text);
    }

    if (best) {
        wxString name = best->m_iRoundIndex < 0
                            ? _("old distribution")
                            : wxString::Format(_("Round %d"), best->m_iRoundIndex + 1);
        const wxString format = mode == 0 ? _("best: %s") : _("best so far: %s");
        wxString label = wxString::Format(format, name);
        // If the full label is wider than BESTLABELWIDTH, it falls back to "old" or the bare round
        // number.
        if (host.calctextwidth(label) > BESTLABELWIDTH) {
            name = best->m_iRoundIndex < 0 ? _("old")
                                           : wxString::Format(wxT("%d"), best->m_iRoundIndex + 1);
            label = wxString::Format(format, name);
        }
        host.calcsetlabel(CalcLabel::best, 0, label);

        wxString difference;
        if (live) {
            // getdifference answers four special values, each shown as fixed text; any other value
            // is printed as a number. When not live, the label is cleared.
            const int value = getdifference(*best);
            if (value == INT_MIN)
                difference = _("Difference: ") + wxT("-");
            else if (value == INT_MAX)
                difference = _("Difference: ") + wxT("+");
            else if (value == -0x7FFFFFFF)
                difference = _("Conditions ok");
            else if (value == 0x7FFFFFFE)
                difference = _("Conditions fault");
            else
                difference = wxString::Format(_("Difference: %d"), value);
        }
        host.calcsetlabel(CalcLabel::difference, 0, difference);
    }

    if (live)
        host.calcsetlabel(CalcLabel::round, 0,
                          wxString::Format(_("Current Round: %d"), m_iRoundIndex + 1));
    else if (mode < 0)
        host.calcsetlabel(CalcLabel::round, 0, wxT("-"));
    else
        host.calcsetlabel(CalcLabel::round, 0, _("Calculation finished"));

    // The bars cover match levels 0..m_iMatches, with at most 21 of them (levels 0..20).
    const int top = std::clamp(m_iMatches, 0, 20);
    const Comp& scale = best ? best->m_cmpRecorded : shown;
    uint64_t largest = 1;
    for (int level = 0; level <= top; ++level)
        largest = std::max(largest, scale.m_aullCounters[level]);
    // The highest bar of the scale score reaches f ≈ 909. For example, with largest = 500, unit ≈
    // 1.818 and count 500 gives f ≈ 909 and a height of about 985. largest starts at 1 so that the
    // division cannot be by zero.
    const float unit = 1000.0f / static_cast<float>(largest) / 1.1f;
    for (int level = 0; level <= top; ++level) {
        if (best) {
            const uint64_t count = best->m_cmpRecorded.m_aullCounters[level];
            host.calcsetgauge(CalcGauge::bestlevel, level, barheight(count, unit),
                              CalcColour::normal);
            host.calcsetlabel(CalcLabel::bestlevel, level, count ? counttext(count) : wxT("-"));
        }
        // When not live, the current bars are drawn at height 0 with the label "-".
        const uint64_t count = live ? shown.m_aullCounters[level] : 0;
        host.calcsetgauge(CalcGauge::currentlevel, level, live ? barheight(count, unit) : 0,
                          CalcColour::normal);
        wxString text = count ? counttext(count) : wxString(wxT("-"));
        // Counts of 100000 or more drop the space before the mark.
        if (live && level == deciding - 6)
            text += count >= 100000 ? wxT("*") : wxT(" *");
        host.calcsetlabel(CalcLabel::currentlevel, level, text);
    }
}

void DistributionOptimizer::displaycurrentdoppelte() {
    drawprogress(0, 1, 0);
}

void DistributionOptimizer::redrawbest() {
    // Nothing is drawn for a pooled sub-calculation or while the window is frozen. Mode −1 shows
    // "-" as the round and clears the current column.
    if (m_bPooledSubCalculation || isfrozen())
        return;
    drawprogress(0, -1, 0);
}

wxString PoolsRound::getcalculationheader() const {
    const AppOptions& app = enginehost().options();
    wxString header;
    // Only requests of more than 240 lines get the patience notice.
    if (m_iLinesRequested > 240)
        header = wxString::Format(_("Calculating %s lines - please have patience!"),
                                  inttostring(m_iLinesRequested, app.bDecimalComma, false)) +
                 wxT(" ");
    wxString names;
    auto add = [&names](const wxString& name) {
        if (!names.empty())
            names += wxT(", ");
        names += name;
    };
    if (app.bFixedRandomSeedActive)
        add(_("random generator"));
    if (app.bNoProgressDisplay)
        add(_("progress display"));
    if (m_bPooling && app.bPooledWithoutTimeLimit)
        add(_("time limit"));
    if (!names.empty())
        header += _("Test mode") + wxT(" (") + names + wxT(")");
    return header;
}

wxString PoolsRound::getconditionssummary() const {
    const wxString noeffect = _(": no effect");
    wxString summary;
    auto part = [&summary](const wxString& text) {
        if (!summary.empty())
            summary += wxT("; ");
        summary += text;
    };

    if (m_aucKindOn[0]) {
        // Only bit 1 of the restriction counts for duplicates.
        if (m_aiRestricts[0] & 1)
            part(_("No duplicates: matches ") + getnoduplicatesmatchestext(true, true));
        else
            part(_("Conditions for Duplicates") + noeffect);
    }
    for (int kind = 1; kind <= 2; ++kind) {
        if (!m_aucKindOn[kind])
            continue;
        // A kind that is switched on but restricts nothing is reported as having no effect, and
        // the 1/X/2 notation is substituted into its name.
        if (!m_aiRestricts[kind]) {
            wxString name =
                kind == 1 ? _("Conditions for ?1?, ?X? and ?2?") : _("Conditions for Favourites");
            replace102(name, m_iNotation, true);
            part(name + noeffect);
            continue;
        }
        wxString items;
        for (int j = 0; j < 3; ++j) {
            wxString label;
            if (kind == 1) {
                label = wxString::Format(_("Tip %s:"), astrRawTip[j]);
                replace102(label, m_iNotation, true);
            } else {
                label = j == 0 ? _("Favourites") : j == 1 ? _("Neutrals") : _("Outsiders");
            }
            if (j > 0)
                items += wxT(", ");
            items += wxString::Format(wxT("%s %d-%d"), label, m_aiLimits[kind - 1][j][0],
                                      m_aiLimits[kind - 1][j][1]);
        }
        part(items);
    }
    if (m_aucKindOn[3]) {
        if (m_aiRestricts[3]) {
            wxString minimum;
            wxString maximum;
            // The probability range printed is entry 1 of m_aProbabilityRanges.
            formatpercent(minimum, m_aProbabilityRanges[1].m_iMinimum, 10, false);
            formatpercent(maximum, m_aProbabilityRanges[1].m_iMaximum, 10, false);
            part(_("Probability") + wxT(" ") + minimum + wxT("-") + maximum);
        } else {
            part(_("Probability") + noeffect);
        }
    }
    return summary;
}

wxString PoolsRound::getnoduplicatesmatchestext(bool current, bool allmatches) const {
    // allmatches reads every match; otherwise only the matches that have tips are read. Either
    // way, at most 20.
    const int count = std::clamp(allmatches ? m_iMatches : m_iMatchesInTips, 0, 20);
    // The array has 21 entries, so marked[m + 1] for m = 19 reads a false entry and ends any run.
    bool marked[21] = {};
    for (int m = 0; m < count; ++m) {
        const MatchRecord* match = m_apMatches[m];
        marked[m] = match->m_bHasTips &&
                    (current ? match->m_bNoDuplicates : match->m_bNoDuplicatesAsCalculated);
    }
    wxString text;
    for (int m = 0; m < count; ++m) {
        if (!marked[m])
            continue;
        // Runs of consecutive matches collapse to "first-last": a match is skipped when both of
        // its neighbours are marked. For example, marks at matches 1, 2, 3 and 5 give "1-3,5", and
        // matches 1 and 2 give "1-2".
        const bool inside = m > 0 && marked[m - 1];
        if (inside && marked[m + 1])
            continue;
        if (!text.empty())
            text += inside ? wxT("-") : wxT(",");
        text += wxString::Format(wxT("%d"), m + 1);
    }
    return text;
}
