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

// Whether the bore, keyway and hubs of an external gear stay inside its root, and the rim of a
// ring outside its teeth, each with a wall of at least 0.001 mn: otherwise the faces of the
// solid would cut each other and no closed solid can be written.
bool SolidCanBeClosed(const GearData& gear);
