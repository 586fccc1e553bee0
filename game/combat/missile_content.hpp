#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the authored fields of `Missile`; the seeker kinds come from the core enumerations.
void registerMissileContent(ab::ContentRegistry& r);
