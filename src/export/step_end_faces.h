// Closing a gear solid in STEP: the end faces, the bore with its keyway, the hubs, the rim of a
// ring gear, the shell and the named solid.
#pragma once

#include <cstdint>

#include "export/step_entities.h"
#include "export/step_tooth_body.h"
#include "geometry/gear_data.h"

struct TextTable;

// Adds the end faces, bore, hubs or rim to the side faces of `body` and writes the closed
// shell and the solid; returns the number of the MANIFOLD_SOLID_BREP.
int64_t StepCloseSolid(StepEntityList& list, const GearData& gear, double x, double y, double a,
                       ToothBodyEdges& body, const TextTable& texts);
