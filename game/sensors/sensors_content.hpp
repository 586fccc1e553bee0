#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the radar set asset, the radar component and the health component's radar field.
// After registerCombatContent.
void registerSensorsContent(ab::ContentRegistry& r);
