/*
 * Ties the names used in aircraft model data to the members of the model structs, so that a model
 * can be read from a file. Registration declares the smaller structs as records, then the model
 * itself as an asset, and ends with the view's own declarations. The loader passes that same
 * registration function to the shared asset loader, so both rely on one set of field names.
 */
#include "engine/content/registry.hpp"
#include "game/battle/map_file.hpp"
#include "game/core/core_content.hpp"
#include "game/fx/aircraft_model.hpp"
#include "game/fx/aircraft_model_view.hpp"

// Team alone decides whether the core's declarations are made here, so a registry that knows Team
// is taken to hold the other shared enumerations too.
void registerAircraftModelContent(ab::ContentRegistry& r) {
  // The fx folder's fields are also declared on their own (its tests do); the shared
  // enumerations they use come with the core's declarations, made here when still missing.
  if (!r.findEnum(typeid(QenPSP::Team))) registerCoreContent(r);
  r.record<FuselageStation>("FuselageStation")
      .field("z", &FuselageStation::z)
      .field("width", &FuselageStation::width)
      .field("height", &FuselageStation::height)
      .field("centerY", &FuselageStation::centerY)
      .field("trim", &FuselageStation::trim);
  r.record<CanopySpec>("CanopySpec")
      .field("z", &CanopySpec::z)
      .field("length", &CanopySpec::length)
      .field("width", &CanopySpec::width)
      .field("height", &CanopySpec::height)
      .field("baseY", &CanopySpec::baseY);
  r.record<SurfaceCut>("SurfaceCut")
      .field("name", &SurfaceCut::name)
      .field("type", &SurfaceCut::type)
      .field("start", &SurfaceCut::start)
      .field("end", &SurfaceCut::end)
      .field("angle", &SurfaceCut::angle);
  r.record<PanelSpec>("PanelSpec")
      .field("name", &PanelSpec::name)
      .field("root", &PanelSpec::root)
      .field("rootChord", &PanelSpec::rootChord)
      .field("tipChord", &PanelSpec::tipChord)
      .field("span", &PanelSpec::span)
      .field("sweep", &PanelSpec::sweep)
      .field("dihedral", &PanelSpec::dihedral)
      .field("thickness", &PanelSpec::thickness)
      .field("vertical", &PanelSpec::vertical)
      .field("mirrored", &PanelSpec::mirrored)
      .field("trim", &PanelSpec::trim)
      .field("surfaceChord", &PanelSpec::surfaceChord)
      .field("surfaces", &PanelSpec::surfaces)
      .field("allMoving", &PanelSpec::allMoving)
      .field("allMovingType", &PanelSpec::allMovingType)
      .field("allMovingAngle", &PanelSpec::allMovingAngle)
      .field("pivotChord", &PanelSpec::pivotChord)
      .field("swingAngle", &PanelSpec::swingAngle);
  r.record<IntakeSpec>("IntakeSpec")
      .field("position", &IntakeSpec::position)
      .field("width", &IntakeSpec::width)
      .field("height", &IntakeSpec::height)
      .field("length", &IntakeSpec::length)
      .field("mirrored", &IntakeSpec::mirrored);
  r.record<NozzleSpec>("NozzleSpec")
      .field("position", &NozzleSpec::position)
      .field("radius", &NozzleSpec::radius)
      .field("length", &NozzleSpec::length)
      .field("mirrored", &NozzleSpec::mirrored);
  // The door builder skips a leg whose `fitted` is false. It takes a negative `margin` as 0 and
  // adds it on all four sides of the folded leg's footprint, so 0.05 makes the well 0.1 m longer
  // and wider. `openAngle` is the door's turn in degrees at gear value 1.
  r.record<GearDoorSpec>("GearDoorSpec")
      .field("fitted", &GearDoorSpec::fitted)
      .field("openAngle", &GearDoorSpec::openAngle)
      .field("margin", &GearDoorSpec::margin);
  // `mirrored` also steers the doors: an unmirrored leg pivoting within 0.01 m of the centre line
  // gets a pair meeting in the middle, any other fitted leg a single one.
  r.record<GearSpec>("GearSpec")
      .field("name", &GearSpec::name)
      .field("axle", &GearSpec::axle)
      .field("strut", &GearSpec::strut)
      .field("wheelRadius", &GearSpec::wheelRadius)
      .field("wheelWidth", &GearSpec::wheelWidth)
      .field("retracted", &GearSpec::retracted)
      .field("mirrored", &GearSpec::mirrored)
      .field("doors", &GearSpec::doors);
  r.asset<AircraftModel>("AircraftModel")
      .field("name", &AircraftModel::name)
      .field("fuselage", &AircraftModel::fuselage)
      .field("hasCanopy", &AircraftModel::hasCanopy)
      .field("canopy", &AircraftModel::canopy)
      .field("panels", &AircraftModel::panels)
      .field("intakes", &AircraftModel::intakes)
      .field("nozzles", &AircraftModel::nozzles)
      .field("gear", &AircraftModel::gear)
      .field("roundelSpan", &AircraftModel::roundelSpan);
  registerAircraftModelViewContent(r);
}

// An id of "trainer" asks for "trainer.json", with the bare id passed on separately.
std::optional<AircraftModel> loadAircraftModelFile(const std::string& contentDir, const std::string& id,
                                                   std::vector<std::string>* problems) {
  return battle::loadAssetFile<AircraftModel>(contentDir, id + ".json", id, registerAircraftModelContent, problems);
}
