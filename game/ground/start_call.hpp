#pragma once
// `StartCall`: sends one named message to its entity's components at start-up, for cycles that
// authored content must start itself (a tank's "BUpdate").
#include <string>

#include "engine/core/component.hpp"

class StartCall : public ab::Component {
 public:
  std::string call;

 protected:
  void start() override;
};
