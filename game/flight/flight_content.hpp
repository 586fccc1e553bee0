#pragma once
// Declares the authored fields of the flight assets and components.
namespace ab {
class ContentRegistry;
}

void registerFlightContent(ab::ContentRegistry& r);
