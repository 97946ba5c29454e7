// B-spline interpolation: averaged knots, the banded collocation matrix and its solution.
#include "export/spline_interpolation.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "export/exchange_text.h"

namespace {

// The span j with knots[j] <= t < knots[j + 1]; at the last knot the last span that is not
// empty, so that the curve ends exactly at its last control point.
int FindSpan(const std::vector<double>& knots, int degree, int count, double t) {
    if (t >= knots[static_cast<size_t>(count)]) {
        return count - 1;
    }
    int lo = degree;
    int hi = count;  // knots[lo] <= t < knots[hi]
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (t < knots[static_cast<size_t>(mid)]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return lo;
}

// The degree + 1 basis functions that are not zero at t, N(span - degree ... span), by the
// Cox-de Boor recursion in its triangular form; a term over an empty knot interval is zero.
void BasisFunctions(const std::vector<double>& U, int span, int degree, double t, double* N) {
    double left[4];
    double right[4];
    N[0] = 1.0;
    for (int j = 1; j <= degree; ++j) {
        left[j] = t - U[static_cast<size_t>(span + 1 - j)];
        right[j] = U[static_cast<size_t>(span + j)] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double term = denominator > 0.0 ? N[r] / denominator : 0.0;
            N[r] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        N[j] = saved;
    }
}

}  // namespace

SplineInterpolation InterpolateAt(const std::vector<double>& t) {
    SplineInterpolation s;
    const int k = static_cast<int>(t.size());
    DENTARO_CHECK(k >= 2, "an interpolation needs two points at least");
    s.count = k;
    s.degree = std::min(3, k - 1);
    const int p = s.degree;
    s.knots.assign(static_cast<size_t>(k + p + 1), 0.0);
    for (int i = k; i <= k + p; ++i) {
        s.knots[static_cast<size_t>(i)] = 1.0;
    }
    for (int j = 1; j <= k - p - 1; ++j) {
        double sum = 0.0;
        for (int i = j; i <= j + p - 1; ++i) {
            sum += t[static_cast<size_t>(i)];
        }
        s.knots[static_cast<size_t>(j + p)] = sum / p;
    }

    // Collocation rows: row r holds N(first[r] ... first[r] + p) at t[r].
    const int w = p + 1;
    s.first.assign(static_cast<size_t>(k), 0);
    s.lu.assign(static_cast<size_t>(k * w), 0.0);
    for (int r = 0; r < k; ++r) {
        const int span = FindSpan(s.knots, p, k, t[static_cast<size_t>(r)]);
        s.first[static_cast<size_t>(r)] = span - p;
        BasisFunctions(s.knots, span, p, t[static_cast<size_t>(r)],
                       &s.lu[static_cast<size_t>(r * w)]);
    }
    // The first columns of the rows never decrease, so the matrix is banded; eliminate below
    // the diagonal without exchanging rows.
    auto at = [&](int row, int column) -> double& {
        return s.lu[static_cast<size_t>(row * w + (column - s.first[static_cast<size_t>(row)]))];
    };
    auto inRow = [&](int row, int column) {
        const int f = s.first[static_cast<size_t>(row)];
        return column >= f && column <= f + p;
    };
    for (int i = 0; i < k; ++i) {
        DENTARO_CHECK(inRow(i, i), "the collocation matrix has its diagonal in the band");
        const double pivot = at(i, i);
        DENTARO_CHECK(pivot != 0.0, "the parameters of an interpolation increase");
        for (int r = i + 1; r < k && inRow(r, i); ++r) {
            const double factor = at(r, i) / pivot;
            at(r, i) = factor;  // L below the diagonal
            for (int c = i + 1; c <= s.first[static_cast<size_t>(i)] + p; ++c) {
                if (inRow(r, c)) {
                    at(r, c) -= factor * at(i, c);
                }
            }
        }
    }
    return s;
}

void SolveControlValues(const SplineInterpolation& s, std::vector<double>& values) {
    const int k = s.count;
    const int p = s.degree;
    const int w = p + 1;
    DENTARO_CHECK(static_cast<int>(values.size()) == k, "one data value per parameter");
    auto at = [&](int row, int column) {
        return s.lu[static_cast<size_t>(row * w + (column - s.first[static_cast<size_t>(row)]))];
    };
    // L y = d, then U x = y.
    for (int r = 0; r < k; ++r) {
        const int f = s.first[static_cast<size_t>(r)];
        for (int c = f; c < r; ++c) {
            values[static_cast<size_t>(r)] -= at(r, c) * values[static_cast<size_t>(c)];
        }
    }
    for (int r = k - 1; r >= 0; --r) {
        const int last = std::min(k - 1, s.first[static_cast<size_t>(r)] + p);
        for (int c = r + 1; c <= last; ++c) {
            values[static_cast<size_t>(r)] -= at(r, c) * values[static_cast<size_t>(c)];
        }
        values[static_cast<size_t>(r)] /= at(r, r);
    }
}

KnotTexts StepKnotTexts(const std::vector<double>& knots) {
    KnotTexts texts;
    size_t i = 0;
    while (i < knots.size()) {
        size_t j = i + 1;
        while (j < knots.size() && std::fabs(knots[j] - knots[i]) < 1e-12) {
            ++j;
        }
        if (i > 0) {
            texts.multiplicities += ',';
            texts.knots += ',';
        }
        texts.multiplicities += std::to_string(j - i);
        AppendFixed(texts.knots, knots[i], 10);
        i = j;
    }
    return texts;
}
