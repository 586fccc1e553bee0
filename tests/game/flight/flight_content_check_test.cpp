// The flight folder's checks on loaded content name the file and field of a bad airfoil.
#include "game/flight/flight_content.hpp"

#include <gtest/gtest.h>

#include "engine/app/content_registration.hpp"
#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"

namespace {

// Loads three airfoils from two in-memory files, two of them with an angle that leaves a range
// empty, and runs the flight check on the result. Loading must succeed first; the check then adds
// its findings to the content's own problem list, where the test reads them as file and path.
TEST(FlightContentCheck, AnAirfoilWithAnEmptyAngleRangeIsNamedByFileAndPath) {
  ab::ContentRegistry registry;
  ab::registerEngineContent(registry);
  registerFlightContent(registry);
  auto content = ab::Content::load(registry, std::vector<ab::ContentFile>{
      {"assets/foils.json", R"([
        {"asset": "AirfoilConfig", "id": "airfoil/good", "fields": {"airfoilBeforeStallMaxAngleOfAttack": 14}},
        {"asset": "AirfoilConfig", "id": "airfoil/flat", "fields": {"airfoilAfterStallMaxClAngleOfAttack": 90}}
      ])"},
      {"assets/alone.json", R"({"asset": "AirfoilConfig", "id": "airfoil/alone",
                                "fields": {"airfoilBeforeStallMaxAngleOfAttack": 0}})"}});
  // An empty angle range is no load error, so a problem here would blur what the check adds.
  ASSERT_TRUE(content->ok()) << content->problems().front().line();
  checkFlightContent(*content);
  std::vector<std::string> where;
  for (const ab::ContentProblem& p : content->problems()) {
    where.push_back(p.file + ":" + p.path);
    EXPECT_NE(p.message.find("airfoil/"), std::string::npos) << p.line();
  }
  // The array file puts the entry's index, 1, in the path; the file with a single object has none.
  const std::vector<std::string> expected = {
      "assets/alone.json:/fields/airfoilBeforeStallMaxAngleOfAttack",
      "assets/foils.json:/1/fields/airfoilAfterStallMaxClAngleOfAttack",
  };
  EXPECT_EQ(where, expected);
}

}  // namespace
