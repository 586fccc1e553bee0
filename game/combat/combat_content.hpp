#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the authored fields of the combat components (unit health, vehicle identity). The
// shared enumerations they use come from registerCoreContent, declared first.
void registerCombatContent(ab::ContentRegistry& r);
