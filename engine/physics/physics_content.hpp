#pragma once
// The authored fields of the physics components (rigid body, colliders, wheels).
namespace ab {

class ContentRegistry;

void registerPhysicsContent(ContentRegistry& r);

}  // namespace ab
