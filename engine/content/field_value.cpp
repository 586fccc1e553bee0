/*
 * Implements FieldValue as a shared pointer to a constant JSON value. The constructors and
 * factories build a Json and pass it through toFieldValue, so they leave impl_ set and the
 * accessors can dereference it without a check. Indexing copies the element into a new value that
 * does not depend on its parent. Typed getters test the kind first and return a fallback instead
 * of letting the JSON library throw.
 */
#include "engine/content/field_value.hpp"

#include "engine/content/field_value_impl.hpp"

namespace ab {

using content_json::Json;

namespace {
// A static object lets the conditional expressions below yield a reference on both branches.
const Json& nullJson() {
  static const Json j;
  return j;
}
}  // namespace

FieldValue::FieldValue() : FieldValue(toFieldValue(Json())) {}
FieldValue::FieldValue(double number) : FieldValue(toFieldValue(Json(number))) {}
FieldValue::FieldValue(bool b) : FieldValue(toFieldValue(Json(b))) {}
FieldValue::FieldValue(std::string_view text) : FieldValue(toFieldValue(Json(std::string(text)))) {}

FieldValue FieldValue::numbers(std::initializer_list<double> values) {
  Json list = Json::array();
  for (double v : values) list.push_back(v);
  return toFieldValue(std::move(list));
}

FieldValue FieldValue::parse(std::string_view json, std::string* error) {
  try {
    // On success `error` is left untouched, so a caller that tests it should start with an empty
    // string.
    return toFieldValue(Json::parse(json));
  } catch (const Json::exception& e) {  // malformed, or a number beyond a double's range
    if (error) *error = e.what();
    return FieldValue();
  }
}

std::string FieldValue::dump() const { return impl_->json.dump(); }
bool FieldValue::isNull() const { return impl_->json.is_null(); }
bool FieldValue::isNumber() const { return impl_->json.is_number(); }
bool FieldValue::isBool() const { return impl_->json.is_boolean(); }
bool FieldValue::isString() const { return impl_->json.is_string(); }
bool FieldValue::isArray() const { return impl_->json.is_array(); }
bool FieldValue::isObject() const { return impl_->json.is_object(); }
double FieldValue::number(double fallback) const { return isNumber() ? impl_->json.get<double>() : fallback; }
bool FieldValue::boolean(bool fallback) const { return isBool() ? impl_->json.get<bool>() : fallback; }
std::string FieldValue::string() const { return isString() ? impl_->json.get<std::string>() : std::string(); }
// The kind test matters because the library reports size 1 for a plain number or string, where
// this returns 0.
size_t FieldValue::size() const { return isArray() || isObject() ? impl_->json.size() : 0; }

FieldValue FieldValue::operator[](size_t i) const {
  // The kind and bounds are tested first because indexing a constant Json does not tolerate a
  // wrong kind or index.
  return toFieldValue(isArray() && i < impl_->json.size() ? impl_->json[i] : nullJson());
}

FieldValue FieldValue::operator[](std::string_view key) const {
  if (!isObject()) return FieldValue();
  auto it = impl_->json.find(std::string(key));
  return toFieldValue(it == impl_->json.end() ? nullJson() : *it);
}

bool FieldValue::contains(std::string_view key) const { return isObject() && impl_->json.contains(std::string(key)); }
bool FieldValue::operator==(const FieldValue& o) const { return impl_->json == o.impl_->json; }

}  // namespace ab
