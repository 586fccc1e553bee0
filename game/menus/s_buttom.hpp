#pragma once
// `SButtom`: one aircraft card of the hangar's selection window. A click on its button selects
// the aircraft it stands for.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

class main_ui;

class SButtom : public ab::Component {
 public:
  ab::Ref<main_ui> host;
  int vehicle = 0;
  ab::Ref<ab::Text> text_model;
  ab::Ref<ab::Text> text_gold;

  // The price, or "owned" when it is 0.
  void Getinfo(main_ui* host, int vehicle, const std::string& model, int price);
  void ButtomDown();
  void DestorySelf();

 protected:
  void awake() override;
};
