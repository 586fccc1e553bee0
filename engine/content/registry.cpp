/*
 * Holds the registered types and enums and looks them up by name or C++ type. Each type is owned
 * through a pointer, with the lookup maps pointing at the same object, so its address holds as
 * more are added. Conflicts met while registering are noted and registration goes on. Field types
 * are checked only when declarationProblems is called, which lets a field be declared before the
 * enum or record it uses.
 */
#include "engine/content/registry.hpp"

#include <cstdio>
#include <unordered_set>

namespace ab {

std::string FieldLimits::rangeText() const {
  auto num = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  const bool low = min > -max_(), high = max < max_();
  // above(0).upTo(100000) gives "above 0 and up to 100000"; between(0, 1) gives "0..1".
  if (low && high) return (minOpen ? "above " + num(min) + " and up to " : num(min) + "..") + num(max);
  if (low) return (minOpen ? "above " : "at least ") + num(min);
  if (high) return "at most " + num(max);
  return "any number";
}

RegisteredType& ContentRegistry::addType(std::unique_ptr<RegisteredType> t) {
  if (auto it = byType_.find(t->cpp); it != byType_.end()) {
    // Registering the same type again extends it; under another name it is a mistake.
    if (it->second->name != t->name)
      declarationProblems_.push_back(t->name + ": already registered as " + it->second->name);
    // The new object is dropped and the caller goes on adding fields to the first one, even after
    // a name clash.
    return *it->second;
  }
  // The second type is still stored, but emplace keeps the existing entry: the name finds the
  // first type, and the second is found by its C++ type.
  if (byName_.count(t->name)) declarationProblems_.push_back(t->name + ": two types registered under this name");
  RegisteredType& ref = *t;
  byName_.emplace(ref.name, &ref);
  byType_.emplace(ref.cpp, &ref);
  types_.push_back(std::move(t));
  return ref;
}

void ContentRegistry::addEnum(EnumType e) {
  for (const EnumType& existing : enums_)
    if (existing.cpp == e.cpp || existing.name == e.name) {
      declarationProblems_.push_back(e.name + ": enumeration registered twice");
      return;
    }
  enums_.push_back(std::move(e));
}

const RegisteredType* ContentRegistry::findByName(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const RegisteredType* ContentRegistry::findRole(std::string_view name, TypeRole role) const {
  const RegisteredType* t = findByName(name);
  return t && t->role == role ? t : nullptr;
}

const RegisteredType* ContentRegistry::findType(std::type_index cpp) const {
  auto it = byType_.find(cpp);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumType* ContentRegistry::findEnum(std::type_index cpp) const {
  // The result points into the enums_ vector, so a later addEnum can invalidate it.
  for (const EnumType& e : enums_)
    if (e.cpp == cpp) return &e;
  return nullptr;
}

namespace {
void checkValueType(const ContentRegistry& r, const ValueType& v, const std::string& where,
                    std::vector<std::string>& out) {
  switch (v.kind) {
    case FieldKind::Enum:
      if (!r.findEnum(v.cpp)) out.push_back(where + ": its enum type is not registered");
      break;
    case FieldKind::Record: {
      const RegisteredType* t = r.findType(v.cpp);
      if (!t || t->role != TypeRole::Record) out.push_back(where + ": its struct type is not registered as a record");
      break;
    }
    case FieldKind::AssetRef: {
      const RegisteredType* t = r.findType(v.cpp);
      if (!t || t->role != TypeRole::Asset) out.push_back(where + ": it refers to an asset type that is not registered");
      break;
    }
    case FieldKind::Array:
    case FieldKind::List:
      // Goes down to the innermost element: a list of arrays of an enum ends at the enum check.
      checkValueType(r, *v.element, where, out);
      break;
    default:
      break;
  }
}
}  // namespace

std::vector<std::string> ContentRegistry::declarationProblems() const {
  // Adds to a copy, so repeated calls don't pile up the same field problems.
  std::vector<std::string> out = declarationProblems_;
  for (auto& t : types_) {
    std::unordered_set<std::string> seen;
    for (const FieldInfo& f : t->fields) {
      std::string where = t->name + "." + f.name;
      if (!seen.insert(f.name).second) out.push_back(where + ": field declared twice");
      checkValueType(*this, *f.type, where, out);
    }
  }
  return out;
}

}  // namespace ab
