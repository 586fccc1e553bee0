#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the battle folder's components and the map description asset. The shared
// enumerations they use come from registerCoreContent, declared first.
void registerBattleContent(ab::ContentRegistry& r);
// The battle's flow: spawn system, pilot, registry, scoreboard and the battle scene asset.
void registerBattleFlowContent(ab::ContentRegistry& r);
