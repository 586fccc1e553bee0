/*
 * Looks a text up in the map for its digit mode and, on a miss, shapes it straight into a new
 * entry.
 */
#include "engine/ui/text_layout_cache.hpp"

namespace ab {

const TextLayout& TextLayoutCache::get(std::string_view text, bool monospaceDigits, const Shaper& shape) {
  Map& map = layouts_[monospaceDigits ? 1 : 0];
  if (auto it = map.find(text); it != map.end()) return it->second;
  // Emptied before the insert, so the reference returned below is not caught by it.
  if (size() >= capacity_) clear();
  TextLayout& layout = map.try_emplace(std::string(text)).first->second;
  shape(text, monospaceDigits, layout);
  return layout;
}

}  // namespace ab
