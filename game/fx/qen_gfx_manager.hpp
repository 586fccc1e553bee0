#pragma once
// `QenGfxManager`: shows an entity only from a stored graphics quality level up, decided once
// when it is first enabled, so level 0 leaves the costly detail out altogether.
#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"

namespace ab {
class Entity;
}

class QenGfxManager : public ab::Component {
 public:
  int aciveConditionGfxLevel = 0;  // lowest quality level at which activeObject shows
  ab::Ref<ab::Entity> activeObject;

  static bool shownAt(int qualityLevel, int conditionLevel) { return qualityLevel >= conditionLevel; }

 protected:
  void start() override;
};
