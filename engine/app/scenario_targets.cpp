/*
 * Resolves a scenario target to a live entity and reads or writes one value on it. Targets with a
 * registered type go through the content field access; those without one use the built-in names
 * Transform, Entity and Body handled here. The runner uses the same functions for start values,
 * timeline changes and samples.
 */
#include "engine/app/scenario_targets.hpp"

#include "engine/content/field_access.hpp"
#include "engine/core/entity.hpp"

#include "engine/physics/rigidbody.hpp"

namespace ab {

namespace {

FieldValue vec3Value(const Vec3& v) { return FieldValue::numbers({v.x, v.y, v.z}); }
// Reads three elements without checking the size, so the value must already hold three numbers.
Vec3 toVec3(const FieldValue& v) { return {float(v[0].number()), float(v[1].number()), float(v[2].number())}; }
// Four numbers are taken as a quaternion and normalised, so they need not have unit length;
// otherwise the first three are Euler angles.
Quat toQuat(const FieldValue& v) {
  if (v.size() == 4) return Quat(float(v[0].number()), float(v[1].number()), float(v[2].number()), float(v[3].number())).normalized();
  return Quat::euler(toVec3(v));
}

FieldValue readBuiltin(Entity& e, const ScenarioTarget& t) {
  const std::string& f = t.field;
  if (t.component == "Transform") {
    Transform& tr = e.transform();
    if (f == "position") return vec3Value(tr.position());
    if (f == "localPosition") return vec3Value(tr.localPosition());
    // Rotation is read back as three Euler angles, even when it was written as a quaternion.
    if (f == "rotation") return vec3Value(tr.rotation().eulerAngles());
    if (f == "forward") return vec3Value(tr.rotation() * Vec3::forward());
  } else if (t.component == "Entity") {
    if (f == "active") return FieldValue(e.activeInHierarchy());
    if (f == "name") return FieldValue(e.name());
    if (f == "tag") return FieldValue(e.tag());
    if (f == "layer") return FieldValue(double(e.layer()));
  } else if (t.component == "Body") {
    if (Rigidbody* rb = e.getComponent<Rigidbody>()) {
      if (f == "velocity") return vec3Value(rb->velocity());
      if (f == "angularVelocity") return vec3Value(rb->angularVelocity());
      if (f == "speed") return FieldValue(double(rb->velocity().length()));
    }
  }
  // Reached for an unknown name and for a Body field on an entity without a rigid body; both read
  // as an empty value.
  return FieldValue();
}

bool writeBuiltin(Entity& e, const ScenarioTarget& t, const FieldValue& v, const std::string& file, ContentProblems& out) {
  const std::string& f = t.field;
  if (t.component == "Transform") {
    if (f == "position") e.transform().setPosition(toVec3(v));
    else if (f == "localPosition") e.transform().setLocalPosition(toVec3(v));
    else if (f == "rotation") e.transform().setRotation(toQuat(v));
    return true;
  }
  if (t.component == "Entity") {
    if (f == "active") e.setActive(v.boolean());
    return true;
  }
  // Whatever is neither Transform nor Entity is treated as Body and needs a rigid body.
  if (Rigidbody* rb = e.getComponent<Rigidbody>()) {
    if (f == "velocity") rb->setVelocity(toVec3(v));
    else if (f == "angularVelocity") rb->setAngularVelocity(toVec3(v));
    return true;
  }
  out.push_back({file, t.jsonPath, e.name() + " has no rigid body"});
  return false;
}

}  // namespace

Entity* findTargetRoot(const ScenarioInstances& instances, const ScenarioTarget& t) {
  auto it = instances.find(t.entity);
  // Null for an id that was never built, and also once the stored reference no longer leads to an
  // entity.
  return it == instances.end() ? nullptr : it->second.get();
}

Entity* findTargetEntity(const ScenarioInstances& instances, const ScenarioTarget& t) {
  Entity* root = findTargetRoot(instances, t);
  return root ? root->findChild(t.child) : nullptr;
}

FieldValue readTarget(const Content& content, Entity& e, const ScenarioTarget& t) {
  // A null type marks a built-in target, so `info` is used only past this point.
  if (!t.type) return readBuiltin(e, t);
  Component* c = nullptr;
  // A missing component reads as an empty value, since a sample may come after it has gone;
  // writeTarget reports the same case as a problem.
  if (!t.type->findOn(e, &c)) return FieldValue();
  return readField(content, *t.type, *c, *t.info);
}

bool writeTarget(const Content& content, Entity& e, Entity& root, const ScenarioTarget& t, const FieldValue& v,
                 const std::string& file, ContentProblems& out) {
  if (!t.type) return writeBuiltin(e, t, v, file, out);
  Component* c = nullptr;
  if (!t.type->findOn(e, &c)) {
    // Names the child by its path, as in "jet/wing has no Collider", so the message points at the
    // exact entity.
    out.push_back({file, t.jsonPath, (t.child.empty() ? t.entity : t.entity + "/" + t.child) + " has no " + t.component});
    return false;
  }
  return writeField(content, *t.type, *c, *t.info, v, root, file, t.jsonPath, out);
}

}  // namespace ab
