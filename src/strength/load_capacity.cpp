// The load capacity of a pair: load, dynamic and load distribution factors, the flank
// pressure with its zone, elasticity, contact ratio and helix factors, the root stress with the
// form factors measured on the tooth, life factors, safety factors and the transmissible torque.
#include "strength/load_capacity.h"

#include <cmath>

#include "base/units.h"
#include "geometry/has_outline.h"
#include "texts/text_table.h"

namespace {

// The smaller and the larger of two values; a NaN in a stays a NaN.
double Min(double a, double b) {
    return b <= a ? b : a;
}
double Max(double a, double b) {
    return b < a ? a : b;
}

// DIN 3990 method B: K1 of the dynamic factor by accuracy grade 5..10, spur and helical.
constexpr double kK1Spur[] = {7.5, 14.9, 26.8, 39.1, 52.8, 76.6};
constexpr double kK1Helical[] = {6.7, 13.3, 23.9, 34.8, 47.0, 68.2};
constexpr double kK2Spur = 0.0193;
constexpr double kK2Helical = 0.0087;

// Mesh alignment Cma = A + B b + C b^2 (b in mm) of grades 5-6, 7-8 and 9-10.
struct MeshAlignment {
    double A, B, C;
};
constexpr MeshAlignment kMeshAlignment[] = {
    {0.0675, 0.000504, -1.44e-7},
    {0.127, 0.000622, -1.44e-7},
    {0.247, 0.000657, -1.19e-7},
};

// Transverse load factor by grade 5..10.
constexpr double kKHalpha[] = {1.0, 1.0, 1.0, 1.1, 1.2, 1.4};

bool Fail(StrengthResult& result, TextId message, const TextTable& texts) {
    result.valid = 0;
    result.message = texts(message);
    return false;
}

}  // namespace

bool CalculateStrength(const GearData& gear1, const GearData& gear2, PairKind kind, double a,
                       double contactRatio, StrengthInput& input, StrengthResult& result,
                       const TextTable& texts) {
    result = StrengthResult{};
    const double d1 = 2.0 * gear1.r;
    const double z1 = static_cast<double>(gear1.z);
    const double b = Min(gear1.b, gear2.b);
    const double T1 = input.torque;
    const double n1 = input.speed;
    if (!HasOutline(gear1) || !HasOutline(gear2) || !(n1 > 0.0) || !(T1 > 0.0)) {
        return Fail(result, TextId::kStrFailNoInput, texts);
    }
    // A gear without size, or a face of no width, carries nothing that can be rated.
    if (!(d1 > 0.0) || !(b > 0.0) || !(z1 > 0.0) || !std::isfinite(d1) || !std::isfinite(b)) {
        return Fail(result, TextId::kStrFailNoInput, texts);
    }

    if (input.accuracyGrade < 5) {
        input.accuracyGrade = 5;
    } else if (input.accuracyGrade > 10) {
        input.accuracyGrade = 10;
    }
    const int grade = static_cast<int>(input.accuracyGrade) - 5;
    const double KA = input.applicationFactor;

    // Load: the tangential force on the reference circle of the pinion.
    const bool rack = kind == PairKind::Rack;
    const double Ft = 2000.0 * T1 / d1;
    const double v = d1 * kPi * n1 / 60000.0;
    const double u = rack ? 0.0 : static_cast<double>(gear2.z) / z1;
    const double n2 = rack ? 0.0 : n1 / u;
    result.torque = T1;
    result.tangentialForce = Ft;
    result.pitchLineVelocity = v;
    result.ratio = u;
    result.speed2 = n2;
    result.faceWidth = b;
    result.epsAlpha = contactRatio;
    const double epsAlpha = contactRatio;
    const double epsBeta = gear1.b * std::sin(gear1.beta) / (kPi * gear1.mn);
    result.epsBeta = epsBeta;

    // Dynamic factor: a helical pair with an overlap of one or more runs as smoothly as the
    // helical line of the table; below that, between spur and helical by the overlap.
    const double w = Max(KA * Ft / b, 100.0);
    const double q = rack ? 1.0 : std::sqrt(u * u / (u * u + 1.0));
    const double KVspur = 1.0 + (kK1Spur[grade] / w + kK2Spur) * v * z1 / 100.0 * q;
    const double KVhel = 1.0 + (kK1Helical[grade] / w + kK2Helical) * v * z1 / 100.0 * q;
    result.KV = epsBeta >= 1.0 ? KVhel : KVspur - epsBeta * (KVspur - KVhel);

    // Face load factor: the pinion's twist and bending, then the mesh alignment.
    double bd = b / d1;
    if (bd < 0.5) {
        bd = 0.5;
    }
    double Cpf = b <= 25.0 ? bd / 10.0 - 0.025 : bd / 10.0 - 0.0375 + 0.000492 * b;
    if (Cpf < 0.0) {
        Cpf = 0.0;
    }
    const MeshAlignment& ma = kMeshAlignment[grade / 2];
    const double Cma = ma.A + ma.B * b + ma.C * b * b;
    // The alignment polynomial is fitted to faces of up to about a metre; far beyond, its
    // square term would take the factor below 1, where no load is spread better than evenly.
    result.KHbeta = Max(1.0 + Cpf + Cma, 1.0);

    // The root feels less of the uneven load the wider the face is against the tooth depth.
    const double h = (gear1.haStar + gear1.hfStar) * gear1.mn;
    const double t = b / h;
    const double NF = t * t / (1.0 + t + t * t);
    result.KFbeta = std::pow(result.KHbeta, NF);
    result.KHalpha = kKHalpha[grade];
    result.KFalpha = result.KHalpha;

    // Working pressure angle and the ratio term of the relative curvature.
    double cosAlphaWt = 0.0;
    double uf = 1.0;
    switch (kind) {
        case PairKind::External:
            cosAlphaWt = (gear1.rb + gear2.rb) / a;
            uf = (u + 1.0) / u;
            break;
        case PairKind::Internal:
            cosAlphaWt = (gear2.rb - gear1.rb) / a;
            uf = (u - 1.0) / u;
            break;
        case PairKind::Rack:
            cosAlphaWt = std::cos(gear1.alphaT);
            uf = 1.0;
            break;
    }
    // A centre distance at which the base circles leave no line of action has no mesh to rate.
    if (!(cosAlphaWt > 0.0 && cosAlphaWt < 1.0) || !(uf > 0.0)) {
        return Fail(result, TextId::kStrFailNoInput, texts);
    }
    const double alphaWt = std::acos(cosAlphaWt);
    const double cosAlphaT = std::cos(gear1.alphaT);
    result.ZH = std::sqrt(2.0 * std::cos(gear1.betaB) * cosAlphaWt /
                          (cosAlphaT * cosAlphaT * std::sin(alphaWt)));
    const double nu1 = input.poissonRatio[0];
    const double nu2 = input.poissonRatio[1];
    result.ZE = std::sqrt(1.0 / (kPi * ((1.0 - nu1 * nu1) / input.elasticModulus[0] +
                                        (1.0 - nu2 * nu2) / input.elasticModulus[1])));
    if (epsBeta < 1.0) {
        const double term = (4.0 - epsAlpha) / 3.0 * (1.0 - epsBeta) + epsBeta / epsAlpha;
        // Above a contact ratio of 4 the expression has run out of its range; a pair with that
        // much contact is rated as if the contact lines were shared evenly.
        result.Zeps = term > 0.0 ? std::sqrt(term) : std::sqrt(1.0 / epsAlpha);
    } else {
        result.Zeps = std::sqrt(1.0 / epsAlpha);
    }
    result.Zbeta = 1.0 / std::sqrt(std::cos(gear1.beta));
    double ZLVR = input.flankFinish == 1 ? 1.0 : 0.85;
    if (input.lubrication == 1) {
        ZLVR *= 0.9;
    } else if (input.lubrication == 2) {
        ZLVR *= 0.7;
    }
    result.ZLVR = ZLVR;

    const double sigmaH0 =
        result.ZH * result.ZE * result.Zeps * result.Zbeta * std::sqrt(Ft / (d1 * b) * uf);
    result.contactStress = sigmaH0 * std::sqrt(KA * result.KV * result.KHbeta * result.KHalpha);

    const double cosBetaB = std::cos(gear1.betaB);
    result.Yeps = 0.25 + 0.75 * cosBetaB * cosBetaB / epsAlpha;
    result.Ybeta = 1.0 - Min(epsBeta, 1.0) * Min(Degrees(gear1.beta), 30.0) / 120.0;

    // Root: the form factors are measured on auxiliary outlines of both gears.
    const GearData outline1 = BuildStrengthOutline(gear1, PairKind::External);
    const GearData outline2 = BuildStrengthOutline(gear2, kind);
    const bool found1 = FindRootSection(outline1, PairKind::External, result.rootSection[0]);
    const bool found2 = FindRootSection(outline2, kind, result.rootSection[1]);
    if (!found1 || !found2) {
        return Fail(result, TextId::kStrFailNoRootSection, texts);
    }

    // Load cycles: every tooth of the rack meets the pinion once per z1 / n teeth of travel.
    const double life = input.serviceLife;
    result.loadCycles[0] = n1 * 60.0 * life;
    result.loadCycles[1] = rack ? result.loadCycles[0] * z1 / Max(static_cast<double>(gear2.z), 1.0)
                                : n2 * 60.0 * life;

    const double m1 = gear1.mn;
    for (int i = 0; i < 2; ++i) {
        result.YF[i] = result.rootSection[i].formFactor;
        result.YS[i] = result.rootSection[i].stressCorrection;
        // Large teeth have a lower endurance limit; the pinion's module serves both gears.
        result.YX[i] = m1 <= 5.0 ? 1.0 : Max(0.85, 1.03 - 0.006 * m1);
        const bool reduced = input.reducedLifeCurve[i] != 0;
        result.ZNT[i] = LifeFactorPitting(result.loadCycles[i], reduced);
        result.YNT[i] = LifeFactorRoot(result.loadCycles[i], reduced);

        result.pittingStrength[i] = input.pittingLimit[i] * result.ZNT[i] * ZLVR;
        result.safetyPitting[i] = result.pittingStrength[i] / result.contactStress;

        const double sigmaF0 =
            Ft / (b * m1) * result.YF[i] * result.YS[i] * result.Ybeta * result.Yeps;
        result.rootStress[i] = sigmaF0 * KA * result.KV * result.KFbeta * result.KFalpha;
        // 2.0 is the stress correction factor of the test gear on which sigma_F,lim was found.
        result.rootStrength[i] = input.rootLimit[i] * 2.0 * result.YNT[i] * result.YX[i];
        result.safetyRoot[i] = result.rootStrength[i] / result.rootStress[i];
    }

    // The flank pressure grows with the root of the torque, the root stress in proportion.
    const double SH = Min(result.safetyPitting[0], result.safetyPitting[1]);
    const double SF = Min(result.safetyRoot[0], result.safetyRoot[1]);
    result.maxTorquePitting = T1 * (SH / input.minSafetyPitting) * (SH / input.minSafetyPitting);
    result.maxTorqueRoot = T1 * SF / input.minSafetyRoot;
    result.valid = 1;
    return true;
}
