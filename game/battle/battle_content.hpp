#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the battle folder's components and the map description asset.
void registerBattleContent(ab::ContentRegistry& r);
