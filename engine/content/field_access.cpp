/*
 * Moves one field between a live component and a FieldValue by way of the JSON codec. Reading
 * encodes the field's memory. Writing decodes straight into the field, then resolves the
 * references that the decoder queued: local ones from the root entity, global ones against the
 * content. Checking runs the same decode on a throwaway object. A failed decode returns before the
 * queued references are looked at.
 */
#include "engine/content/field_access.hpp"

#include "engine/content/field_value_impl.hpp"
#include "engine/content/json_codec.hpp"

namespace ab {

using content_json::Decoder;

FieldValue readField(const Content& content, const RegisteredType& type, const Component& c, const FieldInfo& field) {
  void* object = type.fromComponent(const_cast<Component*>(&c));
  if (!object) return FieldValue();
  // The top of the hierarchy is the base for encoding, so references inside it come out as child
  // paths.
  const Entity* root = &c.entity().transform().root().entity();
  return toFieldValue(
      content_json::encode(content.registry(), content.layers(), *field.type, field.locate(object), root));
}

bool writeField(const Content& content, const RegisteredType& type, Component& c, const FieldInfo& field,
                const FieldValue& value, Entity& root, const std::string& file, const std::string& path,
                ContentProblems& out) {
  void* object = type.fromComponent(&c);
  if (!object) {
    out.push_back({file, path, "the component is not a " + type.name});
    return false;
  }
  std::vector<content_json::LocalRef> locals;
  std::vector<content_json::GlobalRef> globals;
  Decoder dec(content.registry(), content.layers(), out, file);
  dec.localRefs = &locals;
  dec.globalRefs = &globals;
  if (!dec.decodeField(value.impl().json, type, field, object, path)) return false;
  bool ok = true;
  for (const auto& r : locals) {
    content_json::resolveLocal(r, object, root);
    // resolveLocal stores null when the path has no match and returns nothing, so the lookup is
    // repeated here to report it.
    if (!root.findChild(r.childPath)) {
      out.push_back({file, r.jsonPath, "no child \"" + r.childPath + "\" under " + root.name()});
      ok = false;
    }
  }
  for (const auto& r : globals)
    if (std::string message = content_json::resolveGlobal(content, r); !message.empty()) {
      out.push_back({file, r.jsonPath, std::move(message)});
      ok = false;
    }
  return ok;
}

bool checkFieldValue(const Content& content, const RegisteredType& type, const FieldInfo& field,
                     const FieldValue& value, const std::string& file, const std::string& path, ContentProblems& out) {
  // The queued global references point into this object, so it has to live until they are
  // resolved.
  std::shared_ptr<void> scratch = type.make();
  std::vector<content_json::LocalRef> locals;
  std::vector<content_json::GlobalRef> globals;
  Decoder dec(content.registry(), content.layers(), out, file);
  // The decoder rejects entity and component references without this list. Its entries stay
  // unresolved because there is no root to search.
  dec.localRefs = &locals;
  dec.globalRefs = &globals;
  if (!dec.decodeField(value.impl().json, type, field, scratch.get(), path)) return false;
  bool ok = true;
  for (const auto& r : globals)
    if (std::string message = content_json::resolveGlobal(content, r); !message.empty()) {
      out.push_back({file, r.jsonPath, std::move(message)});
      ok = false;
    }
  return ok;
}

}  // namespace ab
