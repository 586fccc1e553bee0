#pragma once
// Authored references to other content by id, filled in by the loader once everything is read.
#include <string>

namespace ab {

struct Template;

// A template named by id. Empty (get() == nullptr) when not authored.
struct TemplateRef {
  std::string id;
  const Template* ptr = nullptr;

  const Template* get() const { return ptr; }
  explicit operator bool() const { return ptr != nullptr; }
};

struct AssetRefBase {
  std::string id;
  const void* ptr = nullptr;
  explicit operator bool() const { return ptr != nullptr; }
};

// A typed asset named by id, e.g. AssetRef<AirfoilConfig>. The loaded Content owns the asset.
template <class T>
struct AssetRef : AssetRefBase {
  const T* get() const { return static_cast<const T*>(ptr); }
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }
};

}  // namespace ab
