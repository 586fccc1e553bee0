// Ray casts, sphere casts, overlaps and closest points.
#include <cmath>

#include "engine/physics/layers.hpp"
#include "physics_fixture.hpp"

using namespace ab;
using namespace ab::test;

namespace {

struct QueryTest : PhysicsTest {};

TEST_F(QueryTest, RaysHitTerrainAtTheExpectedDistance) {
  terrain({0, 0, 0}, 33, 64, 0.25f);  // height = x / 4
  struct Case {
    Vec3 origin, dir;
    float expected;  // m
  } cases[] = {
      {{100, 5000, 100}, {0, -1, 0}, 5000 - 25},
      {{1000.5f, 3000, 1500.25f}, {0, -1, 0}, 3000 - 250.125f},
      {{64, 100, 640}, {1, 0, 0}, 336},  // level ray into the slope: meets height 100 at x = 400
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world().raycast(c.origin, c.dir, 45000, kAllLayers, hit)) << c.origin.x;
    EXPECT_NEAR(hit.distance, c.expected, 0.05f) << c.origin.x;
    EXPECT_NEAR(distance(hit.point, c.origin + c.dir * c.expected), 0, 0.05f);
    EXPECT_NEAR(hit.normal.x, -0.2425f, 1e-3f) << "slope normal";
    EXPECT_EQ(hit.entity()->name(), "terrain");
  }
  EXPECT_FALSE(world().raycast({100, 5000, 100}, {0, -1, 0}, 4000, kAllLayers));
  EXPECT_FALSE(world().raycast({-10, 5000, 100}, {0, -1, 0}, 45000, kAllLayers)) << "off the grid";
}

TEST_F(QueryTest, RaysIgnoreMaskedLayersAndOptionallyTriggers) {
  Entity* roof = entity("roof", {0, 10, 0});
  box(roof, {10, 1, 10});
  roof->setLayer(8);
  Entity* zone = entity("zone", {0, 5, 0});
  box(zone, {10, 1, 10}, true);
  Entity* floor = entity("floor", {0, 0, 0});
  box(floor, {10, 1, 10});
  RaycastHit hit;
  const Vec3 from{0, 20, 0}, down{0, -1, 0};
  ASSERT_TRUE(world().raycast(from, down, 100, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), roof);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  ASSERT_TRUE(world().raycast(from, down, 100, 1u << kDefaultLayer, hit, TriggerMode::Collide));
  EXPECT_EQ(hit.entity(), zone);
  ASSERT_TRUE(world().raycast(from, down, 100, layerMask({"Default"}), hit, TriggerMode::Ignore));
  EXPECT_EQ(hit.entity(), floor);
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

  const auto all = world().raycastAll(from, down, 100, kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].entity(), roof);
  EXPECT_EQ(all[1].entity(), zone);
  EXPECT_EQ(all[2].entity(), floor);
}

// A ray that can meet only a few bodies is answered without Bullet's broadphase; one whose layers
// hold a crowd goes through it. Both must see the same world: static boxes where they now are,
// the few bodies on the asked layers, and nothing of the crowd unless its layer is asked for.
TEST_F(QueryTest, RaysSeeTheSameWorldWhetherTheyMeetFewBodiesOrACrowd) {
  constexpr int kAircraftLayer = 8, kMissileLayer = 9;
  box(entity("floor", {0, 0, 0}), {20, 1, 20});
  Entity* post = entity("post", {40, 10, 0});
  BoxCollider* postBox = box(post, {1, 1, 1});
  Entity* unit = entity("unit", {5, 2, 0});
  body(unit, 1000, false)->isKinematic = true;
  box(unit, {1, 1, 1});
  for (int i = 0; i < 60; ++i) {  // parked on top of each other, as in a ground start
    Entity* jet = entity("jet", {0, 30, 0});
    jet->setLayer(kAircraftLayer);
    body(jet, 1000, false)->isKinematic = true;
    box(jet, {2, 2, 2});
  }
  Entity* missile = entity("missile", {5, 20, 0});
  missile->setLayer(kMissileLayer);
  body(missile, 100, false)->isKinematic = true;
  box(missile, {1, 1, 1});
  steps(1);

  struct Case {
    float x;
    uint32_t mask;
    const char* expected;  // nullptr: no hit
    float distance;
  } cases[] = {
      {0, 1u << kDefaultLayer, "floor", 49.5f},
      {5, 1u << kDefaultLayer, "unit", 47.5f},
      {0, 1u << kDefaultLayer | 1u << kAircraftLayer, "jet", 19},
      {0, 1u << kAircraftLayer, "jet", 19},
      {5, 1u << kMissileLayer, "missile", 29.5f},
      {5, 1u << kDefaultLayer | 1u << kMissileLayer, "missile", 29.5f},
      {0, 1u << kMissileLayer, nullptr, 0},
      {40, 1u << kDefaultLayer, "post", 39.5f},
  };
  auto check = [&](const Case& c, const char* when) {
    RaycastHit hit;
    const bool met = world().raycast({c.x, 50, 0}, {0, -1, 0}, 100, c.mask, hit);
    ASSERT_EQ(met, c.expected != nullptr) << when << " x " << c.x << " mask " << c.mask;
    if (!met) return;
    EXPECT_EQ(hit.entity()->name(), c.expected) << when << " x " << c.x << " mask " << c.mask;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << when << " x " << c.x << " mask " << c.mask;
  };
  for (const Case& c : cases) check(c, "at the start");
  // Spheres of radius 1 that a ray down their centre would not lead to what they touch first.
  const Case sweeps[] = {
      {5.8f, 1u << kDefaultLayer, "unit", 50 - 2.5f - std::sqrt(1 - 0.3f * 0.3f)},
      {41.2f, 1u << kDefaultLayer, "post", 50 - 10.5f - std::sqrt(1 - 0.7f * 0.7f)},
      {1.6f, 1u << kAircraftLayer, "jet", 50 - 31 - std::sqrt(1 - 0.6f * 0.6f)},
      {6.2f, 1u << kMissileLayer, "missile", 50 - 20.5f - std::sqrt(1 - 0.7f * 0.7f)},
  };
  for (const Case& c : sweeps) {
    RaycastHit hit;
    ASSERT_TRUE(world().sphereCast({c.x, 50, 0}, 1, {0, -1, 0}, 100, c.mask, hit)) << "sweep x " << c.x;
    EXPECT_EQ(hit.entity()->name(), c.expected) << "sweep x " << c.x;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << "sweep x " << c.x;
  }

  const auto all = world().raycastAll({5, 50, 0}, {0, -1, 0}, 100, 1u << kDefaultLayer);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].entity(), unit);
  EXPECT_EQ(all[1].entity()->name(), "floor");

  post->transform().setPosition({0, 10, 0});
  steps(1);
  check({0, 1u << kDefaultLayer, "post", 39.5f}, "moved over the floor");
  check({40, 1u << kDefaultLayer, nullptr, 0}, "moved away");
  postBox->setEnabled(false);
  check({0, 1u << kDefaultLayer, "floor", 49.5f}, "switched off");
  unit->transform().setPosition({-5, 2, 0});
  steps(1);
  check({5, 1u << kDefaultLayer, "floor", 49.5f}, "unit driven off");
  check({-5, 1u << kDefaultLayer, "unit", 47.5f}, "unit arrived");
}

TEST_F(QueryTest, RayReportsTheBodyOfAChildCollider) {
  Entity* jet = entity("jet", {0, 100, 50});
  Rigidbody* rb = body(jet, 1000, false);
  Entity* wing = entity("wing", {3, 0, 0}, jet);
  box(wing, {4, 0.2f, 2});
  engine.step();
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({3, 100, 0}, {0, 0, 1}, 1000, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), wing);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform(), &jet->transform());
  EXPECT_NEAR(hit.distance, 49, 1e-2f);
}

TEST_F(QueryTest, RaysRightAfterAChildColliderGoesAwaySeeOnlyWhatRemains) {
  // A weapon leaving the body it hung on (a launch, an explosion) between two steps: a ray in
  // the same step must not read the gone collider through the body's old compound.
  Entity* jet = entity("jet", {0, 100, 50});
  body(jet, 1000, false);
  Entity* wing = entity("wing", {3, 0, 0}, jet);
  box(wing, {4, 0.2f, 2});
  Entity* pod = entity("pod", {-3, 0, 0}, jet);
  BoxCollider* podBox = box(pod, {1, 1, 3});
  engine.step();
  podBox->setEnabled(false);
  scene().destroy(pod);
  RaycastHit hit;
  EXPECT_FALSE(world().raycast({-3, 100, 0}, {0, 0, 1}, 1000, kAllLayers, hit)) << "the pod is gone";
  ASSERT_TRUE(world().raycast({3, 100, 0}, {0, 0, 1}, 1000, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), wing);
}

TEST_F(QueryTest, SphereCastFindsWhatARayMissesAndSkipsWhatItStartsIn) {
  Entity* own = entity("own", {0, 0, 0});
  box(own, {4, 2, 10});
  Entity* target = entity("target", {30, 0, 1000});
  box(target, {2, 2, 2});
  const Vec3 ahead{0, 0, 1};
  EXPECT_FALSE(world().raycast({0, 0, 0}, ahead, kMaxQueryDistance, kAllLayers)) << "starts inside its own box";
  RaycastHit hit;
  ASSERT_TRUE(world().sphereCast({0, 0, 0}, 100, ahead, kMaxQueryDistance, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), target);
  EXPECT_GT(hit.distance, 900);
  EXPECT_LT(hit.distance, 1000);
  EXPECT_FALSE(world().sphereCast({0, 0, 0}, 10, ahead, kMaxQueryDistance, kAllLayers, hit));
}

TEST_F(QueryTest, SphereCastMeetsFacesEdgesCornersAndSpheresWhereTheyAre) {
  // A 2 m cube centred at z = 100 and a 2 m-radius ball at x = 50, z = 100; a 5 m sphere swept along +z.
  Entity* cube = entity("cube", {0, 0, 100});
  body(cube, 1000, false);
  box(cube, {2, 2, 2});
  Entity* ball = entity("ball", {50, 0, 100});
  ball->addComponent<SphereCollider>()->radius = 2;
  steps(1);
  struct Case {
    Vec3 origin;
    float expected;  // m, < 0 for a miss
    Entity* what;
  } cases[] = {
      {{0.5f, 0.5f, 0}, 94, cube},                         // face: 99 − 5
      {{4, 0, 0}, 95, cube},                               // edge 3 m aside: 99 − √(25 − 9)
      {{4, 4, 0}, 99 - std::sqrt(7.0f), cube},             // corner: 99 − √(25 − 9 − 9)
      {{4.6f, 4.6f, 0}, -1, nullptr},                      // just clear of the corner
      {{56, 0, 0}, 100 - std::sqrt(13.0f), ball},          // ball grown to 7 m, 6 m aside
      {{57.1f, 0, 0}, -1, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool swept = world().sphereCast(c.origin, 5, {0, 0, 1}, 1000, kAllLayers, hit);
    ASSERT_EQ(swept, c.expected >= 0) << c.origin.x << ", " << c.origin.y;
    if (!swept) continue;
    EXPECT_NEAR(hit.distance, c.expected, 1e-2f) << c.origin.x << ", " << c.origin.y;
    EXPECT_EQ(hit.entity(), c.what);
    const Vec3 centre = c.origin + Vec3{0, 0, 1} * hit.distance;
    EXPECT_NEAR(distance(hit.point, centre), 5, 1e-2f) << "the contact lies on the swept sphere";
  }
}

TEST_F(QueryTest, AColliderDisabledOnABodyIsGoneFromQueriesAtOnce) {
  // A wreck turns its hull's collider off mid-frame; sweeps before the next step must neither meet
  // its freed shape nor report it.
  Entity* jet = entity("jet", {0, 0, 500});
  body(jet, 1000, false);
  BoxCollider* hull = box(jet, {2, 2, 10});
  Entity* wing = entity("wing", {0, 0, 0}, jet);
  box(wing, {10, 0.5f, 2});
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world().sphereCast({0, 0, 0}, 5, {0, 0, 1}, 1000, kAllLayers, hit));
  hull->setEnabled(false);
  // Under the sanitizer build a sweep over the freed shape stops the test here.
  const bool swept = world().sphereCast({0, 0, 0}, 5, {0, 0, 1}, 1000, kAllLayers, hit);
  EXPECT_TRUE(!swept || hit.collider != hull) << "the disabled hull is not reported";
  const bool cast = world().raycast({0, 0, 0}, {0, 0, 1}, 1000, kAllLayers, hit);
  EXPECT_TRUE(!cast || hit.collider != hull);
  steps(1);
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 1000, kAllLayers, hit)) << "the wing is back after the sync";
  EXPECT_EQ(hit.entity(), wing);
}

TEST_F(QueryTest, OverlapSphereFindsWhatLiesWithinTheRadius) {
  Entity* a = entity("a", {10, 0, 0});
  box(a, {2, 2, 2});  // nearest face 9 m away
  Entity* b = entity("b", {0, 20, 0});
  b->addComponent<SphereCollider>()->radius = 2;  // surface 18 m away
  Entity* c = entity("c", {0, 0, -30});
  box(c, {2, 2, 2}, true);  // 29 m away, a trigger
  struct Case {
    float radius;
    TriggerMode triggers;
    std::vector<Entity*> expected;
  } cases[] = {
      {8.9f, TriggerMode::Collide, {}},
      {9.1f, TriggerMode::Collide, {a}},
      {18.5f, TriggerMode::Collide, {a, b}},
      {35, TriggerMode::Collide, {a, b, c}},
      {35, TriggerMode::Ignore, {a, b}},
  };
  for (const Case& cs : cases) {
    std::vector<Entity*> found;
    for (Collider* col : world().overlapSphere({0, 0, 0}, cs.radius, kAllLayers, cs.triggers))
      found.push_back(&col->entity());
    EXPECT_EQ(found, cs.expected) << cs.radius;
  }
  EXPECT_TRUE(world().overlapSphere({0, 0, 0}, 35, 1u << 5).empty()) << "layer mask applies";
}

TEST_F(QueryTest, ClosestPointOnBoxAndSphere) {
  Entity* crate = entity("crate", {10, 0, 0});
  crate->transform().setEulerAngles({0, 90, 0});
  auto* b = box(crate, {2, 4, 6});  // rotated: 6 m along world x, 2 m along z
  b->center = {0, 1, 0};
  Entity* ball = entity("ball", {0, 10, 0});
  auto* s = ball->addComponent<SphereCollider>();
  s->radius = 3;
  struct Case {
    Collider* collider;
    Vec3 query, expected;
  } cases[] = {
      {b, {0, 0, 0}, {7, 0, 0}},
      {b, {10, 10, 5}, {10, 3, 1}},
      {b, {10.5f, 1.5f, 0.2f}, {10.5f, 1.5f, 0.2f}},  // inside: the point itself
      {s, {0, 0, 0}, {0, 7, 0}},
      {s, {4, 10, 0}, {3, 10, 0}},
      {s, {1, 11, 0}, {1, 11, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 p = c.collider->closestPoint(c.query);
    EXPECT_LT(distance(p, c.expected), 1e-4f) << c.collider->entity().name() << " " << c.query.x << "," << c.query.y
                                              << "," << c.query.z << " -> " << p.x << "," << p.y << "," << p.z;
  }
}

TEST_F(QueryTest, HeightAtFollowsTheCollisionSurface) {
  HeightFieldCollider* hf = terrain({-100, 5, -100}, 3, 100);
  std::vector<float> h = {0, 10, 20, 30, 40, 50, 60, 70, 80};
  hf->setHeights(3, 3, 100, h);
  for (Vec3 p : {Vec3{-70, 0, -40}, Vec3{20, 0, 30}, Vec3{55, 0, -85}}) {
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({p.x, 1000, p.z}, {0, -1, 0}, 2000, kAllLayers, hit));
    EXPECT_NEAR(hf->heightAt(p.x, p.z), hit.point.y, 1e-2f) << p.x << "," << p.z;
  }
}

}  // namespace

namespace {

TEST_F(QueryTest, ColliderDetachedFromItsBodyBecomesStatic) {
  Entity* jet = entity("jet", {0, 100, 0});
  Rigidbody* rb = body(jet, 1000, false);
  Entity* tank = entity("tank", {0, -2, 0}, jet);
  box(tank, {1, 1, 1});
  engine.step();
  tank->setParent(nullptr);
  rb->setVelocity({0, 0, 50});
  steps(10);
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 90, 0}, {0, 1, 0}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), tank);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

// A contact handler may switch off one collider of a body and query the world before the next step
// (a missile blowing up beside another): the query sees the body as it now is.
TEST_F(QueryTest, QueriesRightAfterABodyLosesAColliderSeeOnlyTheRest) {
  Entity* jet = entity("jet", {0, 100, 0});
  body(jet, 1000, false);
  BoxCollider* kept = box(entity("hull", {0, 0, 0}, jet), {2, 2, 2});
  BoxCollider* lost = box(entity("pod", {3, 0, 0}, jet), {1, 1, 1});
  engine.step();
  lost->setEnabled(false);
  const std::vector<Collider*> found = world().overlapSphere({0, 100, 0}, 10);
  EXPECT_EQ(found, std::vector<Collider*>{kept});
  RaycastHit hit;
  EXPECT_FALSE(world().raycast({3, 90, 0}, {0, 1, 0}, 20, kAllLayers, hit)) << "the pod is gone";
}

}  // namespace

namespace {

// A ramp of two triangles and a capsule: the other shapes answer rays, overlaps and closest points too.
TEST_F(QueryTest, MeshAndCapsuleAnswerQueries) {
  Entity* ramp = entity("ramp", {0, 0, 0});
  auto* mesh = ramp->addComponent<MeshCollider>();
  mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 10, 10}, {-10, 10, 10}}, {0, 3, 2, 0, 2, 1, 7});  // 7: a stray index
  EXPECT_EQ(mesh->triangles().size(), 6u);
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 50, 0}, {0, -1, 0}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), ramp);
  EXPECT_NEAR(hit.point.y, 5, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -0.447f, 1e-3f);
  EXPECT_LT(distance(mesh->closestPoint({0, 10, -5}), {0, 4, -2}), 1e-3f);  // along the ramp's normal

  Entity* post = entity("post", {30, 0, 0});
  auto* cap = post->addComponent<CapsuleCollider>();
  cap->radius = 1;
  cap->height = 6;  // y from -3 to 3
  EXPECT_LT(distance(cap->closestPoint({30, 10, 0}), {30, 3, 0}), 1e-4f);
  EXPECT_LT(distance(cap->closestPoint({35, 1, 0}), {31, 1, 0}), 1e-4f);
  ASSERT_TRUE(world().raycast({30, 0, -20}, {0, 0, 1}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.entity(), post);
  EXPECT_NEAR(hit.distance, 19, 1e-2f);
  const auto near = world().overlapSphere({30, 5, 0}, 2.5f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near.front(), cap);
}

}  // namespace
