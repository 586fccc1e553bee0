#include "engine/ui/text_layout_cache.hpp"

namespace ab {

const TextLayout& TextLayoutCache::get(std::string_view text, bool monospaceDigits, const Shaper& shape) {
  key_.assign(1, monospaceDigits ? 'm' : 'p');
  key_.append(text);
  if (auto it = layouts_.find(key_); it != layouts_.end()) return it->second;
  if (layouts_.size() >= capacity_) layouts_.clear();
  TextLayout& layout = layouts_[key_];
  shape(text, monospaceDigits, layout);
  return layout;
}

}  // namespace ab
