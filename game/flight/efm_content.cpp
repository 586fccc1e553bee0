/*
 * Tells the content registry which members of the flight model, the scripted target and the
 * surface animator can be authored, pairing each field name with a member pointer. The AnimType
 * enumeration is added only if the registry lacks it, so this can run with or without the shared
 * enumerations. EasyAircraft is declared in part here, and a later registration under the same
 * name adds its remaining field.
 */
#include "game/flight/efm_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/flight/easy_aircraft.hpp"
#include "game/flight/efm.hpp"
#include "game/flight/wing_anim.hpp"

void registerEfmContent(ab::ContentRegistry& r) {
  using QenPSP::AnimType;
  // Normally declared with the shared enumerations; the flight tools read content without them.
  if (!r.findEnum(typeid(AnimType)))
    r.enumeration<AnimType>("AnimType", {{"Pitch", AnimType::Pitch}, {"Yaw", AnimType::Yaw}, {"Roll", AnimType::Roll},
                                         {"Flaps", AnimType::Flaps}, {"Wing", AnimType::Wing}, {"Gear", AnimType::Gear}});

  // An authored rig does not last: EFM::start replaces it with the body on its own entity. The
  // thrust, inputRotate, inputThrottle and trim values are starting values that running code may
  // overwrite.
  r.component<EFM>("EFM")
      .field("rig", &EFM::rig)
      .field("pc", &EFM::pc)
      .field("rotateSpeed", &EFM::rotateSpeed)
      .field("maxOverloadLimit", &EFM::maxOverloadLimit)
      .field("wingArea", &EFM::wingArea)
      .field("aspectRatio", &EFM::aspectRatio)
      .field("e", &EFM::e)
      .field("maxLiftCoefficient", &EFM::maxLiftCoefficient)
      .field("maxDragCoefficient", &EFM::maxDragCoefficient)
      .field("zeroDragCoefficient", &EFM::zeroDragCoefficient)
      .field("maxAngleOfAttack", &EFM::maxAngleOfAttack)
      .field("thrust", &EFM::thrust)
      .field("inputRotate", &EFM::inputRotate)
      .field("inputThrottle", &EFM::inputThrottle)
      .field("trim", &EFM::trim)
      .field("engineVector", &EFM::engineVector);

  // damageSystem is declared by the combat folder (easy_aircraft_content.hpp).
  r.component<EasyAircraft>("EasyAircraft")
      .field("model", &EasyAircraft::model)
      .field("inputRotate", &EasyAircraft::inputRotate)
      .field("maxRotate", &EasyAircraft::maxRotate)
      .field("maxSpeed", &EasyAircraft::maxSpeed);

  r.component<WingAnim>("WingAnim")
      .field("type", &WingAnim::type)
      .field("minAngle", &WingAnim::minAngle)
      .field("zeroAngle", &WingAnim::zeroAngle)
      .field("maxAngle", &WingAnim::maxAngle);
}
