#pragma once
// The one list of authored fields. Each component, asset or record type declares its fields
// once, next to its definition, inside its module's registration function:
//
//   void registerPhysicsContent(ab::ContentRegistry& r) {
//     r.component<Rigidbody>("Rigidbody").field("mass", &Rigidbody::mass).field("useGravity", &Rigidbody::useGravity);
//   }
//   r.enumeration<Team>("Team", {{"ChaGuan", Team::ChaGuan}, {"DaFangKuai", Team::DaFangKuai}});
//   r.asset<AirfoilConfig>("AirfoilConfig").field("lift", &AirfoilConfig::lift);
//   r.record<Waypoint>("Waypoint").field("type", &Waypoint::type);   // a plain struct used inside fields
//
// A field may declare the values that make sense, checked like any other content problem on every
// object read (whether the file writes the field or leaves its default):
//
//   .field("mass", &Rigidbody::mass, ab::FieldLimits::above(0))
//   .field("volume", &Mixer::volume, ab::FieldLimits::between(0, 1))
//   .field("landingGears", &NFM::landingGears, ab::FieldLimits::nonEmpty())
//   .field("size", &FlatField::size, ab::FieldLimits::above(0).upTo(100000))
//
// Number limits apply to a number, to each component of a vector and to each number of a list;
// nonEmpty()/entries(n) to the length of a list. Records check their own fields' limits.
//
// Field types: bool, integers, float/double, std::string, registered enums, Vec2/Vec3/Vec4, Color,
// Quat, Curve, LayerMask, Ref<Entity>, Ref<SomeComponent>, TemplateRef, AssetRef<T>, registered
// records, and std::array / std::vector of any of these. A field not written in content keeps the
// default of its C++ declaration. Registration is explicit (no static initialisers) because the
// linker drops unreferenced objects of static libraries.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/object.hpp"
#include "engine/math/curve.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace ab {

enum class FieldKind : uint8_t {
  Bool, Int, Float, String, Enum,
  Vec2, Vec3, Vec4, Color, Quat, Curve, LayerMask,
  EntityRef, ComponentRef, TemplateRef, AssetRef,
  Record, Array, List,
};

// How one C++ value type is read and written, without knowing the type at the call site.
struct ValueType {
  FieldKind kind = FieldKind::Bool;
  // Enum and Record: the type itself, looked up in the registry. ComponentRef and AssetRef: the target type.
  std::type_index cpp = typeid(void);
  // Int and Enum
  int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, int64_t) = nullptr;
  int64_t minInt = 0, maxInt = 0;
  // Float
  double (*getFloat)(const void*) = nullptr;
  void (*setFloat)(void*, double) = nullptr;
  double maxFloat = 0;  // the largest finite value of the C++ type (a float's 3.4e38)
  // Array and List
  const ValueType* element = nullptr;
  size_t fixedSize = 0;  // Array
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;  // List
  void* (*at)(void*, size_t) = nullptr;
  // ComponentRef
  void (*setComponent)(void*, Component*) = nullptr;  // stores nullptr when the component is of another type
  Component* (*getComponent)(const void*) = nullptr;
  bool (*accepts)(const Component&) = nullptr;
};

struct FieldLimits {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minOpen = false;  // min itself is refused
  size_t minCount = 0;   // lists and arrays: fewest entries

  static FieldLimits above(double v) { return FieldLimits{v, max_(), true, 0}; }
  static FieldLimits atLeast(double v) { return FieldLimits{v, max_(), false, 0}; }
  static FieldLimits between(double lo, double hi) { return FieldLimits{lo, hi, false, 0}; }
  static FieldLimits nonEmpty() { return FieldLimits{}.entries(1); }
  // And at most v.
  FieldLimits upTo(double v) const {
    FieldLimits l = *this;
    l.max = v;
    return l;
  }
  // And at least n entries.
  FieldLimits entries(size_t n) const {
    FieldLimits l = *this;
    l.minCount = n;
    return l;
  }
  bool hasRange() const { return min > -max_() || max < max_(); }
  bool accepts(double v) const { return (minOpen ? v > min : v >= min) && v <= max; }
  // "above 0", "0..1", "at least 2", "at most 9".
  std::string rangeText() const;

 private:
  static constexpr double max_() { return std::numeric_limits<double>::infinity(); }
};

struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  FieldLimits limits;
  // From a pointer to the owning object (exactly the registered type) to the member.
  std::function<void*(void*)> locate;
  // Copies this member from one object to another of the owning type.
  std::function<void(void* dst, const void* src)> copy;
};

enum class TypeRole : uint8_t { Record, Component, Asset };

struct RegisteredType {
  TypeRole role = TypeRole::Record;
  std::string name;
  std::type_index cpp = typeid(void);
  std::vector<FieldInfo> fields;
  bool allowMany = false;  // components: several on one entity are fine
  // A standalone, default-constructed object (assets, records, component prototypes).
  std::function<std::shared_ptr<void>()> make;
  // Components only.
  std::function<Component*(Entity&)> addTo;
  std::function<void*(Component*)> fromComponent;  // nullptr when the component is of another type
  std::function<Component*(void*)> toComponent;

  const FieldInfo* field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
  // The first component of this type on `e`, as a pointer to the registered type.
  void* findOn(const Entity& e, Component** asComponent = nullptr) const {
    for (auto& c : e.components())
      if (void* p = fromComponent(c.get())) {
        if (asComponent) *asComponent = c.get();
        return p;
      }
    return nullptr;
  }
};

struct EnumType {
  std::string name;
  std::type_index cpp = typeid(void);
  std::vector<std::pair<std::string, int64_t>> members;

  const std::pair<std::string, int64_t>* byName(std::string_view n) const {
    for (auto& m : members)
      if (m.first == n) return &m;
    return nullptr;
  }
  const std::pair<std::string, int64_t>* byValue(int64_t v) const {
    for (auto& m : members)
      if (m.second == v) return &m;
    return nullptr;
  }
};

namespace content_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {
  using Element = T;
  static constexpr size_t size = N;
};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type { using Target = T; };

template <class M> const ValueType& valueTypeOf();

template <class M> ValueType makeValueType() {
  ValueType t;
  if constexpr (std::is_same_v<M, bool>) {
    t.kind = FieldKind::Bool;
  } else if constexpr (std::is_enum_v<M>) {
    using U = std::underlying_type_t<M>;
    t.kind = FieldKind::Enum;
    t.cpp = typeid(M);
    t.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<U>(*static_cast<const M*>(p))); };
    t.setInt = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(static_cast<U>(v)); };
    t.minInt = static_cast<int64_t>(std::numeric_limits<U>::min());
    t.maxInt = static_cast<int64_t>(std::numeric_limits<U>::max());
  } else if constexpr (std::is_integral_v<M>) {
    static_assert(sizeof(M) < 8 || std::is_signed_v<M>, "unsigned 64-bit fields are not supported");
    t.kind = FieldKind::Int;
    t.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const M*>(p)); };
    t.setInt = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
    t.minInt = static_cast<int64_t>(std::numeric_limits<M>::min());
    t.maxInt = static_cast<int64_t>(std::numeric_limits<M>::max());
  } else if constexpr (std::is_floating_point_v<M>) {
    t.kind = FieldKind::Float;
    t.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const M*>(p)); };
    t.setFloat = [](void* p, double v) { *static_cast<M*>(p) = static_cast<M>(v); };
    t.maxFloat = static_cast<double>(std::numeric_limits<M>::max());
  } else if constexpr (std::is_same_v<M, std::string>) {
    t.kind = FieldKind::String;
  } else if constexpr (std::is_same_v<M, Vec2>) {
    t.kind = FieldKind::Vec2;
  } else if constexpr (std::is_same_v<M, Vec3>) {
    t.kind = FieldKind::Vec3;
  } else if constexpr (std::is_same_v<M, Vec4>) {
    t.kind = FieldKind::Vec4;
  } else if constexpr (std::is_same_v<M, Color>) {
    t.kind = FieldKind::Color;
  } else if constexpr (std::is_same_v<M, Quat>) {
    t.kind = FieldKind::Quat;
  } else if constexpr (std::is_same_v<M, Curve>) {
    t.kind = FieldKind::Curve;
  } else if constexpr (std::is_same_v<M, LayerMask>) {
    t.kind = FieldKind::LayerMask;
  } else if constexpr (std::is_same_v<M, TemplateRef>) {
    t.kind = FieldKind::TemplateRef;
  } else if constexpr (IsAssetRef<M>::value) {
    t.kind = FieldKind::AssetRef;
    t.cpp = typeid(typename IsAssetRef<M>::Target);
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    if constexpr (std::is_same_v<Target, Entity>) {
      t.kind = FieldKind::EntityRef;
    } else {
      static_assert(std::is_base_of_v<Component, Target>, "Ref fields point at an Entity or a Component");
      t.kind = FieldKind::ComponentRef;
      t.cpp = typeid(Target);
      t.setComponent = [](void* p, Component* c) { *static_cast<M*>(p) = M(dynamic_cast<Target*>(c)); };
      t.getComponent = [](const void* p) -> Component* { return static_cast<const M*>(p)->get(); };
      t.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
    }
  } else if constexpr (IsArray<M>::value) {
    using E = typename IsArray<M>::Element;
    t.kind = FieldKind::Array;
    t.element = &valueTypeOf<E>();
    t.fixedSize = IsArray<M>::size;
    t.size = [](const void*) { return IsArray<M>::size; };
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
  } else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    static_assert(!std::is_same_v<E, bool>, "use std::vector<char> or a list of records instead of std::vector<bool>");
    t.kind = FieldKind::List;
    t.element = &valueTypeOf<E>();
    t.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
    t.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
  } else {
    static_assert(std::is_class_v<M> && std::is_default_constructible_v<M> && std::is_copy_assignable_v<M>,
                  "unsupported field type: register it as a record (a default-constructible, copyable struct)");
    t.kind = FieldKind::Record;
    t.cpp = typeid(M);
  }
  return t;
}

template <class M> const ValueType& valueTypeOf() {
  static const ValueType t = makeValueType<M>();
  return t;
}

}  // namespace content_detail

class ContentRegistry;

// Declares the fields of one registered type, one call per field.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(ContentRegistry& registry, RegisteredType& type) : registry_(registry), type_(type) {}

  template <class M, class C>
  TypeBuilder& field(std::string name, M C::*member, FieldLimits limits = {}) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "member of another type");
    static_assert(!std::is_function_v<M>, "fields are data members");
    FieldInfo f;
    f.name = std::move(name);
    f.type = &content_detail::valueTypeOf<M>();
    f.limits = limits;
    f.locate = [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); };
    f.copy = [member](void* dst, const void* src) {
      static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Components only: an entity may carry more than one of this type (sounds, colliders). Without
  // it a second one on the same entity is a content problem, since lookups by type find the first.
  TypeBuilder& allowMany() {
    type_.allowMany = true;
    return *this;
  }

  // Takes over the fields already declared for registered base type B.
  template <class B>
  TypeBuilder& inherit();

  RegisteredType& type() { return type_; }

 private:
  ContentRegistry& registry_;
  RegisteredType& type_;
};

class ContentRegistry {
 public:
  ContentRegistry() = default;
  ContentRegistry(const ContentRegistry&) = delete;
  ContentRegistry& operator=(const ContentRegistry&) = delete;

  template <class T>
  TypeBuilder<T> component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from ab::Component");
    RegisteredType& t = add<T>(TypeRole::Component, std::move(name));
    t.addTo = [](Entity& e) -> Component* { return e.addComponent<T>(); };
    t.fromComponent = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
    t.toComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
    return TypeBuilder<T>(*this, t);
  }
  template <class T>
  TypeBuilder<T> asset(std::string name) {
    return TypeBuilder<T>(*this, add<T>(TypeRole::Asset, std::move(name)));
  }
  template <class T>
  TypeBuilder<T> record(std::string name) {
    return TypeBuilder<T>(*this, add<T>(TypeRole::Record, std::move(name)));
  }
  template <class E>
  void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> members) {
    static_assert(std::is_enum_v<E>, "enumeration<E> takes an enum type");
    EnumType e;
    e.name = std::move(name);
    e.cpp = typeid(E);
    for (auto& [memberName, value] : members)
      e.members.emplace_back(memberName, static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    addEnum(std::move(e));
  }

  // An asset every content folder must hold (the flat test field, say); `why` ends the problem
  // line when it is missing. Files given in memory (tests) are not held to it.
  template <class T>
  void requireAsset(std::string id, std::string why) {
    requiredAssets_.push_back({std::move(id), typeid(T), std::move(why)});
  }
  struct RequiredAsset {
    std::string id;
    std::type_index cpp;
    std::string why;
  };
  const std::vector<RequiredAsset>& requiredAssets() const { return requiredAssets_; }

  const RegisteredType* findComponent(std::string_view name) const { return findRole(name, TypeRole::Component); }
  const RegisteredType* findAsset(std::string_view name) const { return findRole(name, TypeRole::Asset); }
  const RegisteredType* findByName(std::string_view name) const;
  const RegisteredType* findType(std::type_index cpp) const;
  const EnumType* findEnum(std::type_index cpp) const;
  const std::vector<std::unique_ptr<RegisteredType>>& types() const { return types_; }

  // Declaration mistakes found so far (a name used twice, a field of an unregistered enum or
  // record type, a field name declared twice). The loader reports them as content problems.
  std::vector<std::string> declarationProblems() const;
  void noteDeclarationProblem(std::string problem) { declarationProblems_.push_back(std::move(problem)); }

 private:
  template <class T>
  RegisteredType& add(TypeRole role, std::string name) {
    static_assert(std::is_default_constructible_v<T>, "registered types are default-constructible");
    auto t = std::make_unique<RegisteredType>();
    t->role = role;
    t->name = std::move(name);
    t->cpp = typeid(T);
    t->make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    return addType(std::move(t));
  }
  RegisteredType& addType(std::unique_ptr<RegisteredType> t);
  void addEnum(EnumType e);
  const RegisteredType* findRole(std::string_view name, TypeRole role) const;

  std::vector<std::unique_ptr<RegisteredType>> types_;
  std::unordered_map<std::string, RegisteredType*> byName_;
  std::unordered_map<std::type_index, RegisteredType*> byType_;
  std::vector<EnumType> enums_;
  std::vector<std::string> declarationProblems_;
  std::vector<RequiredAsset> requiredAssets_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
  static_assert(std::is_base_of_v<B, T>, "inherit<B>() takes a base class");
  const RegisteredType* base = registry_.findType(typeid(B));
  if (!base) {
    registry_.noteDeclarationProblem(type_.name + ": inherit() from a base type that is not registered yet");
    return *this;
  }
  for (const FieldInfo& bf : base->fields) {
    FieldInfo f = bf;
    auto baseLocate = bf.locate;
    auto baseCopy = bf.copy;
    auto toBase = [](void* obj) -> void* { return static_cast<B*>(static_cast<T*>(obj)); };
    f.locate = [baseLocate, toBase](void* obj) { return baseLocate(toBase(obj)); };
    f.copy = [baseCopy, toBase](void* dst, const void* src) {
      baseCopy(toBase(dst), toBase(const_cast<void*>(src)));
    };
    type_.fields.push_back(std::move(f));
  }
  return *this;
}

}  // namespace ab
