// The content folder that ships with the game loads with every registration and has no problems.
#include <gtest/gtest.h>

#include "tests/scenario/scenario_content.hpp"

namespace ab {
namespace {

TEST(ShippedContent, LoadsWithoutProblems) {
  const Content& content = shippedContent();
  for (const ContentProblem& p : content.problems()) ADD_FAILURE() << p.line();
  EXPECT_NE(content.findTemplate("test/probe"), nullptr) << "read from " << content.dir();
}

}  // namespace
}  // namespace ab
