#pragma once
namespace ab {
class ContentRegistry;
}

// Declares the vehicle catalogue: the AircraftList and AircraftLists components and the
// VehicleTabletConfig asset. The combined lists are not authored: they are rebuilt.
void registerAircraftListContent(ab::ContentRegistry& r);
