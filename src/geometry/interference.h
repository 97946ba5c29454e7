// Outline-against-outline interference check of a pinion running inside a ring gear.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/gear_data.h"

// An outline point folded into one half pitch: u is its angular distance from the nearest tooth
// centre line of a pinion (space centre line of a ring), rad; R its distance from the centre, mm.
struct PolarSample {
    double u = 0.0;
    double R = 0.0;
};

// The outline of a gear as radius against folded angle, for looking up how far the material
// reaches at a given angle.
struct PolarTable {
    int64_t count = 0;
    double pitch = 0.0;                // angular pitch 2 pi / z, rad
    std::vector<PolarSample> samples;  // sorted by u, then R
    // Lookup help: slopes[i] is dR/du from sample i to sample i + 1 (0 where they lie closer
    // than 1e-15 rad); bin b covers u from samples[0].u + b / binScale on and holds the index of
    // the last sample at or before its start.
    std::vector<double> slopes;
    double binScale = 0.0;
    std::vector<int32_t> bins;
};

// Radius of the outline at a folded angle, and its slope dR/du there.
struct PolarRadius {
    double R = 0.0;
    double slope = 0.0;
};

// Folds every outline point of the gear into one half pitch and sorts the samples. The teeth of
// a generated outline are copies of one another turned about the axis, so they fold onto the
// same samples; the table holds one tooth's (every point, when the outline is not made of z
// equal teeth).
PolarTable BuildPolarTable(const GearData& gear);

// The outline radius at folded angle u, interpolated linearly between the samples around it;
// the first or last radius (slope 0) outside the table.
PolarRadius PolarRadiusAt(const PolarTable& table, double u);

// Turns the pinion (centre at (a, 0)) through one full pitch in the given number of steps, with
// the ring (centre at the origin) turning the same way at the gear ratio, and returns the
// largest depth (mm, normal to the outline) by which an outline point of either gear lies in the
// other gear's material; -1e9 when no point lies in the other gear.
double InterferenceDepth(const GearData& pinion, const GearData& ring, double a, int steps);

// How deep the teeth of a pinion and a ring gear (generated records, the ring's centre at the
// origin, the pinion's at (a, 0)) run into each other: InterferenceDepth over one pitch in 24
// steps, on copies regenerated with three times the points of the drawing; -1 when either gear
// has no outline. The teeth depend only on the inputs that shape them, so the last answer is
// kept and given again while those and a stay as they were (a change of face width or bore).
double InternalPairInterference(const GearData& pinion, const GearData& ring, double a);
