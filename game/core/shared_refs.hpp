#pragma once
// Components and widgets the shared records point at. Each is defined by the folder that owns it;
// the records only hold generation-checked references, so a forward declaration is enough here.
namespace ab {
class Entity;
class Text;
class UiImage;
}  // namespace ab

class UI;          // identity of a vehicle (combat)
class boom_f;      // health of a unit (combat)
class Player;      // the human player's pilot (battle)
class WeaponBase;  // description component of a weapon template (combat)
class UnitBase;    // description component of a unit (ground)
