#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the ground folder's components, its unit description asset and the placement table.
// The shared enumerations they use come from registerCoreContent, declared first.
void registerGroundContent(ab::ContentRegistry& r);
