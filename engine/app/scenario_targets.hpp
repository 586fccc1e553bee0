#pragma once
// Finding, reading and writing what a scenario names: "id/child.Component.field".
#include <string>
#include <unordered_map>

#include "engine/content/content.hpp"
#include "engine/content/scenario.hpp"
#include "engine/core/object.hpp"

namespace ab {

class Entity;

// The scenario's entities by id, as they live in the scene.
using ScenarioInstances = std::unordered_map<std::string, Ref<Entity>>;

// The named entity (or its child); nullptr once it is gone.
Entity* findTargetEntity(const ScenarioInstances& instances, const ScenarioTarget& t);
// The root of the named entity's instance (for child paths in written values).
Entity* findTargetRoot(const ScenarioInstances& instances, const ScenarioTarget& t);

// Null when the entity or the component is gone.
FieldValue readTarget(const Content& content, Entity& e, const ScenarioTarget& t);
// Problems (a component missing on the entity, a dangling child path) go to `out`.
bool writeTarget(const Content& content, Entity& e, Entity& root, const ScenarioTarget& t, const FieldValue& v,
                 const std::string& file, ContentProblems& out);

}  // namespace ab
