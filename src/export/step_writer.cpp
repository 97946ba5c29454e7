// The frame of a STEP file: product, context and units, the solids, the header.
#include "export/step_writer.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "base/safe_file.h"
#include "export/exchange_text.h"
#include "export/solid_rule.h"
#include "export/step_end_faces.h"
#include "export/step_entities.h"
#include "export/step_tooth_body.h"
#include "texts/text_table.h"

namespace {

// Splits at the last slash or backslash, so paths of either form work; a path that ends in a
// separator yields an empty name.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cleans the outline, writes the side faces, then closes them with the end faces over the same
// edges; the returned solid number becomes one item of the shape representation.
int64_t GearSolid(StepEntityList& list, const GearData& gear, double x, double y, double a,
                  const TextTable& texts) {
    const ToothProfile profile = SolidProfile(gear.segments);
    ToothBodyEdges body = StepToothBody(list, gear, profile, x, y, a);
    return StepCloseSolid(list, gear, x, y, a, body, texts);
}

// "%02d" pads single digits, so 7 becomes "07".
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%02d", value);
    return buffer;
}

// Writes the timestamp as year-month-dayThour:minute:second, with a four-digit year and two digits
// for every other field.
std::string TimestampText(const StepTimestamp& t) {
    char year[16];
    std::snprintf(year, sizeof(year), "%04d", t.year);
    return std::string(year) + "-" + TwoDigits(t.month) + "-" + TwoDigits(t.day) + "T" +
           TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

// Why no file was built, for the user.
std::string StepResultText(StepResult result, const ExportPlacement& placement,
                           const TextTable& texts) {
    switch (result) {
        case StepResult::NoClosedSolid:
            // The result does not say which gear failed, so both are checked again and the first
            // one that cannot be closed gives the text.
            for (const GearData* gear : {placement.recA, placement.recB}) {
                if (gear != nullptr && !SolidCanBeClosed(*gear)) {
                    return SolidObstacleText(*gear, SolidObstacleOf(*gear), texts);
                }
            }
            return "";
        case StepResult::TooLarge:
            return texts(TextId::kExportTooLarge);
        case StepResult::NotFinite:
            return texts(TextId::kExportNotFinite);
        // WriteStepFile never passes WriteFailed here, because that error text comes from the file
        // write itself.
        case StepResult::Written:
        case StepResult::WriteFailed:
            break;
    }
    return "";
}

}  // namespace

// The dot must lie inside the file name, since FileNameOf is applied first. "a/gear.v2.stp" gives
// "gear.v2", while "gear." and "my gear. old" stay whole.
std::string StepProductName(const std::string& path) {
    const std::string file = FileNameOf(path);
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot + 1 == file.size() ||
        file.find(' ', dot + 1) != std::string::npos) {
        return file;
    }
    return file.substr(0, dot);
}

StepResult BuildStepText(const std::string& path, const ExportPlacement& placement,
                         const TextTable& texts, const StepTimestamp& now, std::string& out) {
    // Every non-Written result leaves `out` empty.
    out.clear();
    // recA is dereferenced without a check and must be set; recB is optional.
    std::vector<const GearData*> gears{placement.recA};
    if (placement.recB != nullptr) {
        gears.push_back(placement.recB);
    }
    // The size check runs before any text is built, so a gear that twists too far costs no memory.
    int64_t points = 0;
    for (const GearData* gear : gears) {
        if (!SolidCanBeClosed(*gear)) {
            return StepResult::NoClosedSolid;
        }
        points += StepToothBodyPoints(*gear);
    }
    if (points > kStepMaxPoints) {
        return StepResult::TooLarge;
    }

    const std::string name = StepString(StepProductName(path));
    StepEntityList list;
    // The header comes first; the entities follow it in the same buffer.
    list.lines.reserve(static_cast<size_t>(points) * 72 + 4096);
    // The header is written straight into the buffer, before any entity.
    list.lines += "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('";
    list.lines += StepString(texts(TextId::kStepDescription));
    list.lines += "'),'2;1');\r\nFILE_NAME('";
    list.lines += StepString(FileNameOf(path));
    list.lines += "','";
    list.lines += TimestampText(now);
    list.lines += "',(''),(''),'Dentaro','Dentaro','');\r\n";
    list.lines += "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\r\n";
    list.lines += "ENDSEC;\r\nDATA;\r\n";
    // The fixed references #1 to #12 below assume these entities take numbers 1 to 12 in exactly
    // this order. Adding or moving one shifts every later number.
    AddEntity(list, "APPLICATION_CONTEXT('core data for automotive mechanical design processes')");
    AddEntity(
        list,
        "APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000,#1)");
    AddEntity(list, "PRODUCT_CONTEXT('',#1,'mechanical')");
    AddEntity(list, "PRODUCT('" + name + "','" + name + "','',(#3))");
    AddEntity(list, "PRODUCT_DEFINITION_FORMATION('','',#4)");
    AddEntity(list, "PRODUCT_DEFINITION_CONTEXT('part definition',#1,'design')");
    AddEntity(list, "PRODUCT_DEFINITION('design','',#5,#6)");
    const int64_t shapeDefinition = AddEntity(list, "PRODUCT_DEFINITION_SHAPE('','',#7)");
    AddEntity(list, "(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
    AddEntity(list, "(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))");
    AddEntity(list, "(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT())");
    // The model tolerance is 1e-6 mm, and #9 is the millimetre unit.
    AddEntity(list,
              "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-06),#9,'distance_accuracy_value',"
              "'confusion accuracy')");
    const int64_t context =
        AddEntity(list,
                  "(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#12))"
                  "GLOBAL_UNIT_ASSIGNED_CONTEXT((#9,#10,#11))REPRESENTATION_CONTEXT('Context #1',"
                  "'3D Context with UNIT and UNCERTAINTY'))");
    const int64_t dirZ = AddEntity(list, "DIRECTION('',(0.,0.,1.))");
    const int64_t dirX = AddEntity(list, "DIRECTION('',(1.,0.,0.))");
    // The world placement is the first item of the representation, ahead of the solids.
    const int64_t origin = StepPlacement(list, 0.0, 0.0, 0.0, dirZ, dirX);

    std::vector<int64_t> items{origin};
    items.push_back(GearSolid(list, *placement.recA, 0.0, 0.0, placement.angleA, texts));
    if (placement.recB != nullptr) {
        items.push_back(
            GearSolid(list, *placement.recB, placement.xB, placement.yB, placement.angleB, texts));
    }
    // This entity is assembled piece by piece because its item count varies, and CommitEntity
    // assigns its number.
    PutText(list, "ADVANCED_BREP_SHAPE_REPRESENTATION('" + name + "',(");
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            PutText(list, ",");
        }
        PutRef(list, items[i]);
    }
    PutText(list, "),");
    PutRef(list, context);
    PutText(list, ")");
    const int64_t representation = CommitEntity(list);
    PutText(list, "SHAPE_DEFINITION_REPRESENTATION(");
    PutRef(list, shapeDefinition);
    PutText(list, ",");
    PutRef(list, representation);
    PutText(list, ")");
    CommitEntity(list);
    // The finiteness flag gathers over every entity written, so it is checked only once the last
    // one is done; nothing is then handed out.
    if (!list.finite) {
        return StepResult::NotFinite;
    }

    // The closing section is appended only on success, so `out` never holds an unterminated file.
    list.lines += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    out = std::move(list.lines);
    return StepResult::Written;
}

StepResult WriteStepFile(const std::string& path, const ExportPlacement& placement,
                         const TextTable& texts, const StepTimestamp& now, std::string* error) {
    std::string text;
    const StepResult result = BuildStepText(path, placement, texts, now, text);
    if (result != StepResult::Written) {
        if (error != nullptr) {
            *error = StepResultText(result, placement, texts);
        }
        return result;
    }
    // On a failed write, WriteFileAtomically fills `error` itself.
    return WriteFileAtomically(path, text, error) ? StepResult::Written : StepResult::WriteFailed;
}
