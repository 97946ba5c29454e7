// A slow, independent model of gear cutting for the tests: a rack-type cutter with the basic
// rack profile rolls over the pitch circle, and whatever it never touches is the tooth. It
// knows nothing of the outline generator; it only describes the cutter and the rolling.
#pragma once

#include <vector>

// The cutter and the gear blank, in the transverse plane of the gear.
struct RackCutter {
    double mn = 0.0;        // normal module, mm
    double z = 0.0;         // number of teeth
    double xE = 0.0;        // shift of the cutter's datum line, in modules (allowance included)
    double alphaN = 0.0;    // normal pressure angle, rad
    double beta = 0.0;      // helix angle, rad
    double hfStar = 1.25;   // depth of the cutter tooth below its datum line, in modules
    double rhoStar = 0.38;  // tip rounding radius of the cutter tooth, in modules
};

// Half the angular thickness of the tooth left uncut at radius R, rad (measured from the
// tooth centre line). Very large when the cutter never reaches R.
double UncutHalfAngle(const RackCutter& cutter, double R);

// The lowest radius the cutter reaches: the root of the cut gear.
double CutRootRadius(const RackCutter& cutter);

// A point of the boundary in polar form about the tooth centre line.
struct PolarSample {
    double R = 0.0;
    double theta = 0.0;
};

// Half a tooth space and the adjoining half tooth as the cutter leaves them, in order from the
// middle of the space to the middle of the tooth: the piece of root circle (when the cutter has
// a tip land), the cut flank, and the tip circle of the blank (radius ra; lower where the flanks
// meet first). A polyline whose chords stay within tolerance (mm) of the true boundary and are
// no longer than maxStep (mm).
std::vector<PolarSample> TraceUncutBoundary(const RackCutter& cutter, double ra, double tolerance,
                                            double maxStep);
