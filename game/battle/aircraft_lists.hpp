#pragma once
// `AircraftLists`: a reduced copy of the catalogue's lists that nothing fills or reads.
#include <string>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"

class AircraftLists : public ab::Component {
 public:
  std::vector<ab::TemplateRef> aircrafts;
  std::vector<ab::TemplateRef> cha_aircrafts;
  std::vector<ab::TemplateRef> dfk_aircrafts;
  std::vector<std::string> names_texts_bot;
  std::vector<std::string> killed_texts_nom;
  std::vector<std::string> killed_texts_cha;
  std::vector<std::string> killed_texts_dfk;
  std::vector<std::string> killed_texts_gua;
  std::vector<std::string> killed_texts_tk;
};
