// The design: every input of the four tabs and of the strength and hub windows, typed, in
// millimetres, degrees and enumerations. The program computes from it, a project file is read
// into it and written from it, and the controls show it.
#pragma once

#include <cstdint>

#include "design/design_field.h"

enum class GearTab { Pair = 0, Single = 1, Rack = 2, Internal = 3 };

// The search inputs and the pair of the Pair tab.
struct PairInputs {
    Quantity centreDistance;  // mm
    Quantity ratio;
    Angle pressureAngle;
    Angle beta;
    Hand hand = Hand::Right;
    bool betaSearch = false;
    Quantity tolerance;  // % of the ratio
    Quantity shiftMin;   // Σx
    Quantity shiftMax;
    Count zMin;
    bool series2 = false;
    Quantity x1;  // profile shift of gear 1; gear 2 takes Σx − x1
    Quantity faceWidth;
    Quantity backlash;  // normal backlash jn, mm
    Quantity bore1;
    Quantity bore2;
};

struct SingleInputs {
    Quantity module;
    Count teeth;
    Quantity shift;
    Angle pressureAngle;
    Angle beta;
    Hand hand = Hand::Right;
    Quantity faceWidth;
    Quantity allowance;  // tooth thickness allowance As, mm
    Quantity bore;
};

struct RackInputs {
    Quantity module;
    Count pinionTeeth;
    Quantity shift;
    Angle pressureAngle;
    Angle beta;
    Hand hand = Hand::Right;
    Quantity faceWidth;
    Quantity pinionBore;
    Quantity backlash;
    Count rackTeeth;
    Quantity rackHeight;
};

struct InternalInputs {
    Quantity centreDistance;
    Quantity ratio;
    Angle pressureAngle;
    Angle beta;
    Hand hand = Hand::Right;
    bool betaSearch = false;
    Quantity tolerance;
    Quantity shiftMin;  // Δx
    Quantity shiftMax;
    Count z1Min;
    Count toothDiffMin;
    bool series2 = false;
    Quantity x1;
    Quantity faceWidth;
    Quantity backlash;
    Quantity pinionBore;
    Quantity ringRim;
    bool shortenRingTip = true;
};

// The material inputs of one gear of the strength window.
struct MaterialInputs {
    int64_t material = 0;   // row of the gear material table
    Quantity pittingLimit;  // σH,lim, N/mm²
    Quantity rootLimit;     // σF,lim, N/mm²
    Quantity elasticModulus;
    Quantity poissonRatio;
};

struct StrengthSettings {
    LoadKind loadKind = LoadKind::Power;
    Quantity loadValue;          // kW or Nm
    Quantity speed;              // n1, 1/min
    Quantity applicationFactor;  // KA: the number its text begins with
    Quantity life;               // h
    int64_t accuracy = 2;        // item of grades 5 to 10
    int64_t finish = 0;
    int64_t lubrication = 0;
    Quantity minSH;
    Quantity minSF;
    MaterialInputs material[2];
    int64_t shaftMaterial = 2;
    Quantity tauPermissible;
    Quantity shaftYield;
    int64_t keyCount = 0;  // item: one key, two keys
    Quantity keyLength;
};

// The keyway and hub of one gear (0 gear 1 or pinion, 1 gear 2).
struct HubSettings {
    KeywayKind keyway = KeywayKind::None;
    Quantity keyWidth;  // a custom keyway, mm
    Quantity keyDepth;
    HubSide hub = HubSide::None;
    Quantity hubDiameter;  // 0: sized from the bore
    Quantity hubLength;
};

// The view and export settings a project keeps.
struct ViewSettings {
    int64_t speed = 4;  // animation speed, slider position
    bool lineOfAction = true;
    int64_t exportChoice = 0;
    Quantity stlTolerance;  // chord tolerance, mm
};

struct Design {
    GearTab tab = GearTab::Pair;
    PairInputs pair;
    SingleInputs single;
    RackInputs rack;
    InternalInputs internal;
    StrengthSettings strength;
    HubSettings hub[2];
    ViewSettings view;
};
