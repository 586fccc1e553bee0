#pragma once
// Declares the authored fields of the flight assets and components.
namespace ab {
class Content;
class ContentRegistry;
}  // namespace ab

void registerFlightContent(ab::ContentRegistry& r);
// After loading: airfoil tables whose angle ranges are empty, as problems at their fields.
void checkFlightContent(ab::Content& content);
