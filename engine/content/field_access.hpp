#pragma once
// Reads and writes one authored field of a live component through the registry, by type and
// field name: what scenarios and tools use to poke and sample running entities.
#include <string>

#include "engine/content/content.hpp"
#include "engine/content/field_value.hpp"

namespace ab {

// The value as JSON: enums by member name, template and asset references by id, rotations as Euler
// degrees, entity references as the child path from the owner's root (or the entity's name outside it).
FieldValue readField(const Content& content, const RegisteredType& type, const Component& c, const FieldInfo& field);

// Writes `value` into the field. Child paths resolve from `root`, ids against `content`.
// On a problem nothing is reported to the log: it is appended to `out` with `file` and `path`.
bool writeField(const Content& content, const RegisteredType& type, Component& c, const FieldInfo& field,
                const FieldValue& value, Entity& root, const std::string& file, const std::string& path,
                ContentProblems& out);

// Checks that `value` would be accepted by the field, without any object to write into.
bool checkFieldValue(const Content& content, const RegisteredType& type, const FieldInfo& field,
                     const FieldValue& value, const std::string& file, const std::string& path, ContentProblems& out);

}  // namespace ab
