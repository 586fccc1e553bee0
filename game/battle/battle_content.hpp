#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the battle folder's components and the map description asset. The shared
// enumerations they use come from registerCoreContent, declared first.
void registerBattleContent(ab::ContentRegistry& r);
