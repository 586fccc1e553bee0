#pragma once
// Holds a dropdown and one of its options for the screens that fill them; no behaviour.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/dropdown.hpp"

class QENDorpdown : public ab::Component {
 public:
  struct OptionData {
    std::string text;
  };

  ab::Ref<ab::Dropdown> dropdown;
  OptionData option;
};
