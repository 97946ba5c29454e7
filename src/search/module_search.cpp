// The search for module and tooth-number combinations that fit a centre distance and ratio.
#include "search/module_search.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"
#include "geometry/involute.h"
#include "search/module_series.h"

namespace {

constexpr int64_t kMaxTeeth = 400;
// A ring may have more teeth than a pinion or an external gear: up to 1000.
constexpr int64_t kMaxRingTeeth = 1000;

void SearchSeries(const ModuleSearchInput& in, const double* modules, size_t count,
                  std::vector<ModuleRow>& rows) {
    const double alphaN = in.alphaN * kDegree;
    for (size_t s = 0; s < count; ++s) {
        const double m = modules[s];
        for (int64_t z1 = in.zMin; z1 <= kMaxTeeth; ++z1) {
            const int64_t z2 = static_cast<int64_t>(std::round(static_cast<double>(z1) * in.i));
            if (in.internal) {
                if (z2 > kMaxRingTeeth) {
                    break;  // larger z1 only give larger rings
                }
                if (z2 - z1 < in.toothDiffMin) {
                    continue;
                }
            } else if (z2 < in.zMin || z2 > kMaxTeeth) {
                continue;
            }
            const double actual = static_cast<double>(z2) / static_cast<double>(z1);
            const bool ratioFits = std::fabs(actual - in.i) / in.i <= in.tolerance + 1e-12;
            // An external pair works with the sum of the tooth numbers, a pinion inside a ring
            // with their difference: the centres lie that much closer together.
            const double zSum = static_cast<double>(in.internal ? z2 - z1 : z1 + z2);
            double beta = in.beta;
            double shift = 0.0;
            if (in.betaSearch) {
                // The helix angle at which the reference centre distance equals a.
                const double cosBeta = m * zSum / (2.0 * in.a);
                if (cosBeta > 1.0) {
                    break;  // larger z1 only make it larger
                }
                if (!ratioFits) {
                    continue;
                }
                beta = std::acos(cosBeta) / kDegree;
                if (beta > in.beta + 1e-9) {
                    continue;
                }
            } else {
                const double cosB = std::cos(in.beta * kDegree);
                const double alphaT = std::atan(std::tan(alphaN) / cosB);
                const double a0 = m * zSum / (2.0 * cosB);
                if (a0 > 1.2 * in.a) {
                    break;
                }
                if (!ratioFits) {
                    continue;
                }
                const double cosAlphaW = a0 * std::cos(alphaT) / in.a;
                if (cosAlphaW >= 1.0) {
                    continue;  // a is not above the reference centre distance here
                }
                const double alphaW = std::acos(cosAlphaW);
                shift = (Involute(alphaW) - Involute(alphaT)) * zSum / (2.0 * std::tan(alphaN));
                if (shift < in.shiftMin - 1e-9 || shift > in.shiftMax + 1e-9) {
                    continue;
                }
            }
            ModuleRow row;
            row.module = m;
            row.z1 = z1;
            row.z2 = z2;
            row.beta = beta;
            row.actualRatio = actual;
            row.ratioDeviation = (actual - in.i) / in.i * 100.0;
            row.shift = shift;
            row.sortKey = m * 10000.0 + std::fabs(shift) + beta * 0.001;
            rows.push_back(row);
        }
    }
}

}  // namespace

bool ModuleSearchInputValid(const ModuleSearchInput& in) {
    if (in.internal && !(in.i > 1.0 && in.toothDiffMin >= 1)) {
        return false;  // a ring turns slower than its pinion, with at least one tooth more
    }
    return in.a > 0.0 && in.i > 0.0 && in.alphaN >= 10.0 && in.alphaN <= 35.0 && in.zMin >= 3 &&
           in.beta >= 0.0 && in.beta <= 45.0;
}

std::vector<ModuleRow> FindModuleRows(const ModuleSearchInput& in) {
    std::vector<ModuleRow> rows;
    if (!ModuleSearchInputValid(in)) {
        return rows;
    }
    SearchSeries(in, kModuleSeries1.data(), kModuleSeries1.size(), rows);
    if (in.series2) {
        SearchSeries(in, kModuleSeries2.data(), kModuleSeries2.size(), rows);
    }
    // Equal keys keep the order found: series 1 first, smaller modules and z1 first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ModuleRow& l, const ModuleRow& r) { return l.sortKey < r.sortKey; });
    return rows;
}
