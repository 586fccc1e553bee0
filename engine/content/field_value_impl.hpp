#pragma once
// Internal to engine/content: what a FieldValue holds.
#include "engine/content/field_value.hpp"
#include "engine/content/json_codec.hpp"

namespace ab {

struct FieldValue::Impl {
  content_json::Json json;
};

inline FieldValue toFieldValue(content_json::Json j) {
  return FieldValue(std::make_shared<const FieldValue::Impl>(FieldValue::Impl{std::move(j)}));
}

}  // namespace ab
