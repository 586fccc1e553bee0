#pragma once
// A JSON value handed across the engine without exposing the JSON library: field values read
// from components, values written by scenarios, entries of reports.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace ab {

class FieldValue {
 public:
  FieldValue();  // null
  FieldValue(double number);
  FieldValue(int number) : FieldValue(double(number)) {}
  FieldValue(bool b);
  FieldValue(std::string_view text);
  FieldValue(const char* text) : FieldValue(std::string_view(text)) {}
  // A list of numbers, e.g. a position.
  static FieldValue numbers(std::initializer_list<double> values);
  // nullopt-like: a null value and the parse error when `json` is not valid JSON.
  static FieldValue parse(std::string_view json, std::string* error = nullptr);

  std::string dump() const;
  bool isNull() const;
  bool isNumber() const;
  bool isBool() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;
  double number(double fallback = 0) const;
  bool boolean(bool fallback = false) const;
  std::string string() const;  // "" when not a string
  size_t size() const;         // elements of a list or object
  FieldValue operator[](size_t i) const;             // null when out of range
  FieldValue operator[](std::string_view key) const;  // null when missing
  bool contains(std::string_view key) const;
  bool operator==(const FieldValue& o) const;

  struct Impl;
  explicit FieldValue(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  const Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};

}  // namespace ab
