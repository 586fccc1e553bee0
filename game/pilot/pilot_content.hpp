#pragma once
// The authored fields of the aircraft controller and of the gun bullet.
namespace ab {
class ContentRegistry;
}

void registerPilotContent(ab::ContentRegistry& r);
