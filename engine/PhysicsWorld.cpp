// The Bullet side of the physics world: records for colliders and bodies,
// the fixed step, trigger pairs, and the queries.
//
// Bullet objects carry (user index, user pointer) = (record kind, our record);
// a record holds Ref<> handles to its components. Records leave the world the
// moment their component is disabled or destroyed, so Bullet never sees a
// record whose component is gone.
//
// Broadphase groups decide which pairs Bullet considers at all:
//   solid static  <-> dynamic, body triggers
//   dynamic       <-> everything
//   kinematic     <-> dynamic, triggers
//   static trigger<-> dynamic, kinematic, body triggers
//   body trigger  <-> everything
// plus "never two colliders of the same body". Pairs with a trigger get no
// contact response and no dispatcher narrowphase; they are tested by
// contactPairTest after each step instead, which also works while a body sleeps.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace eng {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform Pose(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

enum Group : int { kSolidStatic = 1, kDynamic = 2, kKinematic = 4, kTriggerStatic = 8, kTriggerBody = 16 };

int MaskOf(int group) {
  constexpr int all = kSolidStatic | kDynamic | kKinematic | kTriggerStatic | kTriggerBody;
  switch (group) {
    case kSolidStatic: return kDynamic | kTriggerBody;
    case kDynamic: return all;
    case kKinematic: return kDynamic | kTriggerStatic | kTriggerBody;
    case kTriggerStatic: return kDynamic | kKinematic | kTriggerBody;
    case kTriggerBody: return all;
    default: return 0;
  }
}

enum RecordKind : int { kNoRecord = 0, kColliderRecord = 1, kBodyRecord = 2 };

constexpr float kMaxQueryDistance = 10000.0f;
constexpr float kBoxMargin = 0.04f;
// Below Bullet's defaults (0.8 m/s, 1 rad/s): items on shelves slide slowly
// and should not freeze mid-slide; high enough that the jitter of a resting
// stack of boxes lets it fall asleep.
constexpr float kSleepLinear = 0.25f;
constexpr float kSleepAngular = 0.3f;
// Seconds a body stays below those speeds before it sleeps (Bullet's is 2).
constexpr float kTimeToSleep = 1.0f;

enum class TriggerEventKind { Enter, Stay, Exit };

struct BodyRec;
struct ColliderRec;

// Ordered by the collider ids (creation order); the records ride along: a
// pair leaves the touching set before either of its records goes.
struct PairKey {
  uint64_t a = 0, b = 0;  // collider instance ids, a < b
  ColliderRec* ra = nullptr;
  ColliderRec* rb = nullptr;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct PairKeyHash {
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>{}(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

struct ColliderRec {
  uint64_t id = 0;
  int32_t handle = -1;
  Ref<Collider> ref;
  Collider* raw = nullptr;  // the same collider, read only while ref has not expired
  bool pending = false;  // waiting for the next Refresh
  uint64_t seen = 0;     // the sync pass that last collected it
  uint64_t objectId = 0;  // the object it sits on
  ColliderShape kind = ColliderShape::Box;
  bool trigger = false;
  bool placed = false;
  // World-scaled size: box half extents; sphere (r); capsule (r, half cylinder length).
  glm::vec3 dims{-1.0f};
  std::unique_ptr<btCollisionShape> shape;
  // Its own Bullet object: static solids and every trigger. Null for a solid
  // that is part of a body's compound.
  std::unique_ptr<btCollisionObject> object;
  BodyRec* body = nullptr;
  glm::vec3 worldPos{0.0f};
  glm::quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
  int64_t movedStep = 0;   // the first step after its last move or placing
  glm::vec3 relPos{0.0f};  // in the body's frame (solids of a body)
  glm::quat relRot{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<uint64_t> ancestry;  // ids of the object and its ancestors, to notice re-parenting
};

struct BodyRec {
  uint64_t id = 0;
  int32_t handle = -1;
  Ref<Rigidbody> ref;
  bool pending = false;
  uint64_t seen = 0;
  uint64_t objectId = 0;  // the object it sits on
  std::unique_ptr<btRigidBody> body;
  // Null when the body is its single collider's own shape.
  std::unique_ptr<btCompoundShape> compound;
  btSphereShape placeholder{0.05f};  // the shape of a body without solid colliders
  std::vector<ColliderRec*> solids;  // child i of the compound, in creation order
  std::vector<ColliderRec*> triggers;
  glm::vec3 com{0.0f};  // centre of mass in the body frame (object position and rotation)
  glm::vec3 lastPos{0.0f};
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool inWorld = false;
  bool shapeDirty = true;
  bool wasActive = true;
  bool still = false;  // asleep through the whole of the last step
  // The first step after the game last moved or rebuilt it: a kinematic body
  // never sleeps, so this is what tells that it stood where it was.
  int64_t movedStep = 0;
  int depth = 0;
  std::vector<uint64_t> ancestry;  // ids of the object and its ancestors when last looked at
};

// Who hears a pair: fixed when it begins, so whoever heard the enter hears the exit.
struct PairInfo {
  Ref<Rigidbody> bodyA, bodyB;
};

PairKey MakeKey(ColliderRec* x, ColliderRec* y) {
  return x->id < y->id ? PairKey{x->id, y->id, x, y} : PairKey{y->id, x->id, y, x};
}

struct TriggerEvent {
  TriggerEventKind kind;
  PairKey key;
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
};

uint64_t OwnerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyRecord) return static_cast<const BodyRec*>(o->getUserPointer())->id;
  if (o->getUserIndex() == kColliderRecord) {
    auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
    return c->body ? c->body->id : 0;
  }
  return 0;
}

struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    uint64_t o0 = OwnerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    uint64_t o1 = OwnerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return o0 == 0 || o0 != o1;
  }
};

// Trigger pairs are tested by us after the step, so the step's narrowphase
// skips them. (Not through needsCollision: contactPairTest's algorithms ask it
// too and would then report nothing.)
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

glm::vec3 ScaledDims(const Collider& c, const glm::vec3& lossy) {
  glm::vec3 s = glm::abs(lossy);
  switch (c.shape()) {
    case ColliderShape::Box: {
      glm::vec3 he = glm::abs(static_cast<const BoxCollider&>(c).size) * 0.5f * s;
      return glm::max(he, glm::vec3(0.0005f));
    }
    case ColliderShape::Sphere: {
      float r = std::abs(static_cast<const SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z});
      return {std::max(r, 0.0005f), 0.0f, 0.0f};
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      float r = std::max(std::abs(cap.radius) * std::max(s.x, s.z), 0.0005f);
      float half = std::abs(cap.height) * s.y * 0.5f;
      return {r, std::max(half - r, 0.0f), 0.0f};
    }
  }
  return glm::vec3(0.0005f);
}

std::unique_ptr<btCollisionShape> MakeShape(ColliderShape kind, const glm::vec3& d) {
  switch (kind) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(d));
      // Bullet keeps the margin inside the box; small items need a smaller one.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({d.x, d.y, d.z})));
      return box;
    }
    case ColliderShape::Sphere: return std::make_unique<btSphereShape>(d.x);
    case ColliderShape::Capsule:
      if (d.y <= 1e-6f) return std::make_unique<btSphereShape>(d.x);
      return std::make_unique<btCapsuleShape>(d.x, 2.0f * d.y);
  }
  return nullptr;
}

float Volume(ColliderShape kind, const glm::vec3& d) {
  constexpr float pi = 3.14159265f;
  switch (kind) {
    case ColliderShape::Box: return 8.0f * d.x * d.y * d.z;
    case ColliderShape::Sphere: return 4.0f / 3.0f * pi * d.x * d.x * d.x;
    case ColliderShape::Capsule: return pi * d.x * d.x * (2.0f * d.y) + 4.0f / 3.0f * pi * d.x * d.x * d.x;
  }
  return 0.0f;
}

// Strictly inside the shape (a point on the surface is outside).
bool ShapeContains(ColliderShape kind, const glm::vec3& d, const glm::vec3& local) {
  constexpr float eps = 1e-5f;
  switch (kind) {
    case ColliderShape::Box:
      return std::abs(local.x) < d.x - eps && std::abs(local.y) < d.y - eps && std::abs(local.z) < d.z - eps;
    case ColliderShape::Sphere: return glm::length(local) < d.x - eps;
    case ColliderShape::Capsule: {
      glm::vec3 axis(0.0f, std::clamp(local.y, -d.y, d.y), 0.0f);
      return glm::length(local - axis) < d.x - eps;
    }
  }
  return false;
}

int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

void SendTrigger(GameObject& go, TriggerEventKind kind, Collider& other) {
  // A copy: a handler may add components to this object.
  std::vector<std::shared_ptr<Component>> comps = go.components();
  for (auto& c : comps) {
    if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
    switch (kind) {
      case TriggerEventKind::Enter: c->OnTriggerEnter(other); break;
      case TriggerEventKind::Stay: c->OnTriggerStay(other); break;
      case TriggerEventKind::Exit: c->OnTriggerExit(other); break;
    }
  }
}

void Deliver(TriggerEventKind kind, Collider& self, Rigidbody* body, Collider& other) {
  SendTrigger(self.gameObject(), kind, other);
  if (body && &body->gameObject() != &self.gameObject() && !body->IsDestroyed())
    SendTrigger(body->gameObject(), kind, other);
}

// Bodies share a simulation island (and so fall asleep and wake together)
// only while they touch. Bullet's own rule joins every pair whose padded
// bounding boxes overlap, which makes one island of a floor of boxes standing
// a few centimetres apart: one box still rocking anywhere keeps them all awake.
// A sleeping body that is hit joins the hitter's island in the step of the hit
// and wakes with it.
ATTRIBUTE_ALIGNED16(class) ContactIslandWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // As Bullet's own, but a sleeping body is left alone: it does not move, and
  // a body woken in the step is integrated afresh.
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

  void calculateSimulationIslands() override {
    btCollisionObjectArray& objects = getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1.0f);
    }
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    islands.initUnionFind(index);
    auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
      if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        islands.getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    };
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() > 0) unite(m->getBody0(), m->getBody1());
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
      const btPersistentManifold* m = m_predictiveManifolds[i];
      if (m->getNumContacts() > 0) unite(m->getBody0(), m->getBody1());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
      const btTypedConstraint* c = m_constraints[i];
      if (c->isEnabled()) unite(&c->getRigidBodyA(), &c->getRigidBodyB());
    }
    islands.storeIslandActivationState(this);
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  PairFilter filter;  // first: the broadphase below keeps a pointer to it
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  ContactIslandWorld world{&dispatcher, &broadphase, &solver, &config};

  // Records by handle (the component keeps its handle); freed slots are reused.
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<int32_t> freeColliders, freeBodies;
  // The pairs touching after the last step. Unordered: events are put in key
  // order when they are sent, so only the pairs that changed are sorted.
  std::unordered_map<PairKey, PairInfo, PairKeyHash> touching;
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  // What the next Refresh has to look at: colliders that joined or lost their
  // body, and bodies to build. Refresh touches only these, so adding one box
  // to a full shop costs the same as adding the first.
  std::vector<ColliderRec*> pendingColliders;
  std::vector<BodyRec*> pendingBodies;
  bool structureDirty = false;
  // The frame's read follows the scene's moved transforms.
  Scene* scene = nullptr;
  std::vector<Transform*> moved;
  std::vector<ColliderRec*> movedColliders;
  std::vector<BodyRec*> movedBodies;
  // Object id -> records on that object or below it (by the ancestry each
  // record holds), so a moved object with none below is not walked.
  std::unordered_map<uint64_t, int> recordsBelow;
  // Object id -> the records of the colliders and bodies on that very object,
  // so a moved object's own are found without looking at its other components.
  std::unordered_map<uint64_t, std::vector<ColliderRec*>> collidersOn;
  std::unordered_map<uint64_t, std::vector<BodyRec*>> bodiesOn;
  uint64_t syncPass = 0;
  std::vector<BodyRec*> writeList;  // the step's write-back, reused
  double accumulator = 0.0;
  int64_t steps = 0;
  bool warnedFixedStep = false;

  Impl() {
    dispatcher.setNearCallback(SolidPairsOnly);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects are kept out of the per-step bounding box pass; they are
    // updated when they move.
    world.setForceUpdateAllAabbs(false);
    gDeactivationTime = kTimeToSleep;
  }

  ~Impl() {
    if (scene) scene->FollowMovedTransforms(false);
    for (auto& b : bodies)
      if (b && b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
      if (c && c->object) world.removeCollisionObject(c->object.get());
    colliders.clear();
    bodies.clear();
  }

  ColliderRec* RecOf(const Collider& col) const {
    int32_t h = col._handle.value;
    if (h < 0 || h >= static_cast<int32_t>(colliders.size())) return nullptr;
    ColliderRec* c = colliders[h].get();
    return c && c->id == col.instanceId() ? c : nullptr;
  }

  BodyRec* RecOf(const Rigidbody& rb) const {
    int32_t h = rb._handle.value;
    if (h < 0 || h >= static_cast<int32_t>(bodies.size())) return nullptr;
    BodyRec* b = bodies[h].get();
    return b && b->id == rb.instanceId() ? b : nullptr;
  }

  template <class Rec>
  static int32_t Slot(std::vector<std::unique_ptr<Rec>>& recs, std::vector<int32_t>& free, std::unique_ptr<Rec> rec) {
    int32_t h;
    if (!free.empty()) {
      h = free.back();
      free.pop_back();
      recs[h] = std::move(rec);
    } else {
      h = static_cast<int32_t>(recs.size());
      recs.push_back(std::move(rec));
    }
    recs[h]->handle = h;
    return h;
  }

  template <class Rec>
  static bool ByCreation(const Rec* x, const Rec* y) {
    return x->id < y->id;
  }

  // ---- records -------------------------------------------------------------

  BodyRec* FindOwner(const Collider& col, std::vector<uint64_t>& ancestry) {
    ancestry.clear();
    BodyRec* owner = nullptr;
    for (const Transform* t = &col.transform(); t; t = t->parent()) {
      ancestry.push_back(t->gameObject().instanceId());
      if (owner) continue;
      for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
        if (BodyRec* b = RecOf(*rb)) {
          owner = b;
          break;
        }
      }
    }
    return owner;
  }

  static bool AncestryMatches(const ColliderRec& c, const Transform& t) {
    size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i)
      if (i >= c.ancestry.size() || c.ancestry[i] != p->gameObject().instanceId()) return false;
    return i == c.ancestry.size();
  }

  void SetAncestry(std::vector<uint64_t>& held, std::vector<uint64_t> now) {
    for (uint64_t id : now) ++recordsBelow[id];
    for (uint64_t id : held) {
      auto it = recordsBelow.find(id);
      if (it != recordsBelow.end() && --it->second <= 0) recordsBelow.erase(it);
    }
    held = std::move(now);
  }

  static std::vector<uint64_t> AncestryOf(const Transform& t) {
    std::vector<uint64_t> ids;
    for (const Transform* p = &t; p; p = p->parent()) ids.push_back(p->gameObject().instanceId());
    return ids;
  }

  static bool ShapeChanged(const ColliderRec& c, const Collider& col, glm::vec3& dims) {
    dims = ScaledDims(col, col.transform().lossyScale());
    return !c.shape || dims != c.dims || col.shape() != c.kind;
  }

  // Gives the record a new shape; the old one is kept alive until the bodies
  // that may still point at it have been rebuilt.
  void ReplaceShape(ColliderRec& c, const Collider& col, const glm::vec3& dims) {
    if (c.shape) retired.push_back(std::move(c.shape));
    c.kind = col.shape();
    c.dims = dims;
    c.shape = MakeShape(c.kind, dims);
  }

  void UpdateShape(ColliderRec& c, const Collider& col) {
    glm::vec3 dims;
    if (ShapeChanged(c, col, dims)) ReplaceShape(c, col, dims);
  }

  static void WorldPoseOf(const Collider& col, glm::vec3& pos, glm::quat& rot) {
    const Transform& t = col.transform();
    pos = t.TransformPoint(col.center);
    rot = t.rotation();
  }

  // Pose in the body's frame, from the local values along the chain (exact,
  // so an unchanged hierarchy never looks moved).
  static void RelativePoseOf(const Collider& col, const Transform& bodyT, glm::vec3& pos, glm::quat& rot) {
    glm::vec3 p = col.center;
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* t = &col.transform(); t && t != &bodyT; t = t->parent()) {
      p = t->localRotation() * (t->localScale() * p) + t->localPosition();
      q = t->localRotation() * q;
    }
    pos = bodyT.lossyScale() * p;
    rot = glm::normalize(q);
  }

  void WakeAround(const btVector3& mn, const btVector3& mx) {
    struct Waker final : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* p) override {
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject())
          o->activate(true);
        return true;
      }
    } waker;
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(mn - pad, mx + pad, waker);
  }

  void WakeAround(const btCollisionObject& o) {
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    WakeAround(mn, mx);
  }

  // Puts a record into Bullet according to its owner and trigger flag.
  void Place(ColliderRec& c, const Collider& col) {
    if (!c.trigger && c.body) {
      auto& s = c.body->solids;
      s.insert(std::upper_bound(s.begin(), s.end(), &c,
                                [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; }),
               &c);
      RelativePoseOf(col, c.body->ref->transform(), c.relPos, c.relRot);
      MarkShapeDirty(*c.body);
    } else {
      WorldPoseOf(col, c.worldPos, c.worldRot);
      c.object = std::make_unique<btCollisionObject>();
      c.object->setCollisionShape(c.shape.get());
      c.object->setUserIndex(kColliderRecord);
      c.object->setUserPointer(&c);
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      c.object->setCollisionFlags(flags);
      c.object->setWorldTransform(Pose(c.worldPos, c.worldRot));
      c.movedStep = steps + 1;
      c.object->setActivationState(ISLAND_SLEEPING);
      int group = c.trigger ? (c.body ? kTriggerBody : kTriggerStatic) : kSolidStatic;
      world.addCollisionObject(c.object.get(), group, MaskOf(group));
      if (c.body) c.body->triggers.push_back(&c);
      if (!c.trigger) WakeAround(*c.object);
    }
    c.placed = true;
  }

  // Takes a record out of Bullet; its owner is kept.
  void Unplace(ColliderRec& c) {
    if (!c.placed) return;
    c.placed = false;
    if (c.object) {
      if (!c.trigger) WakeAround(*c.object);
      world.removeCollisionObject(c.object.get());
      c.object.reset();
      if (c.body) {
        auto& t = c.body->triggers;
        t.erase(std::remove(t.begin(), t.end(), &c), t.end());
      }
    } else if (c.body) {
      auto& s = c.body->solids;
      s.erase(std::remove(s.begin(), s.end(), &c), s.end());
      // The compound still points at this shape: rebuild now, not later.
      RebuildBody(*c.body);
    }
  }

  void PlaceFresh(ColliderRec& c, const Collider& col) {
    std::vector<uint64_t> ancestry;
    c.body = FindOwner(col, ancestry);
    SetAncestry(c.ancestry, std::move(ancestry));
    c.trigger = col.isTrigger;
    UpdateShape(c, col);
    Place(c, col);
  }

  void RebuildBody(BodyRec& b) {
    Rigidbody* rb = b.ref.get();
    if (!rb) return;
    const bool joining = !b.inWorld;
    if (b.inWorld) {
      WakeAround(*b.body);
      world.removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    const Transform& t = rb->transform();
    glm::vec3 com(0.0f);
    float volume = 0.0f;
    for (ColliderRec* c : b.solids) {
      float v = std::max(Volume(c->kind, c->dims), 1e-9f);
      com += c->relPos * v;
      volume += v;
    }
    if (volume > 0.0f) com /= volume;
    // One collider turned with its body needs no compound: its centre is the
    // centre of mass, so its own shape sits at the body's origin.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &b.placeholder;
    if (b.solids.size() == 1 && b.solids[0]->relRot == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
      com = b.solids[0]->relPos;
      shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
      for (ColliderRec* c : b.solids) compound->addChildShape(Pose(c->relPos - com, c->relRot), c->shape.get());
      shape = compound.get();
    }

    bool kinematic = rb->_kinematic;
    float mass = kinematic ? 0.0f : rb->_mass;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    if (!b.body) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setUserIndex(kBodyRecord);
      b.body->setUserPointer(&b);
      b.body->setLinearVelocity(ToBt(rb->_velocity));
      b.body->setAngularVelocity(ToBt(rb->_angularVelocity));
    } else {
      b.body->setCollisionShape(shape);
      b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    int bflags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb->_useGravity) bflags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bflags);
    body.setDamping(rb->_drag, rb->_angularDrag);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (kinematic) {
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
    // Thrown boxes are small and fast: sweep them so they do not pass through walls.
    if (!b.solids.empty()) {
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 ext = (mx - mn) * 0.5f;
      float r = std::min({ext.x(), ext.y(), ext.z()});
      body.setCcdMotionThreshold(kinematic ? 0.0f : r);
      body.setCcdSweptSphereRadius(r * 0.8f);
    }

    b.com = com;
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    b.depth = DepthOf(t);
    btTransform pose = Pose(b.lastPos + b.lastRot * com, b.lastRot);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    int group = b.solids.empty() ? 0 : (kinematic ? kKinematic : kDynamic);
    world.addRigidBody(&body, group, group ? MaskOf(group) : 0);
    if (rb->_useGravity)
      body.setGravity(world.getGravity());
    else
      body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    b.inWorld = true;
    b.shapeDirty = false;
    b.wasActive = true;
    b.still = false;
    b.movedStep = steps + 1;
    // A rebuilt body may no longer hold up what rested on it. A dynamic body
    // just joining wakes nothing: it is awake itself, so whatever it touches
    // joins its island and wakes with it, and a rebuilt shop whose boxes
    // appear at rest stays asleep.
    if (!joining || kinematic) WakeAround(body);
  }

  void MarkShapeDirty(BodyRec& b) {
    b.shapeDirty = true;
    if (!b.pending) {
      b.pending = true;
      pendingBodies.push_back(&b);
    }
    structureDirty = true;
  }

  void MarkCollider(ColliderRec& c) {
    if (!c.pending) {
      c.pending = true;
      pendingColliders.push_back(&c);
    }
    structureDirty = true;
  }

  // A body joined: the colliders below it (down to any nearer body) may be its now.
  // Each object's own records are looked up by its id, not among its components.
  void MarkSubtree(const Transform& t) {
    if (auto on = collidersOn.find(t.gameObject().instanceId()); on != collidersOn.end())
      for (ColliderRec* c : on->second)
        if (Collider* col = c->ref.get(); col && !col->IsDestroyed()) MarkCollider(*c);
    for (const Transform* child : t.children()) MarkSubtree(*child);
  }

  // Places the pending records and re-homes ones whose owner changed; builds
  // the pending bodies. Both in creation order.
  void Refresh() {
    std::vector<uint64_t> ancestry;
    while (structureDirty) {
      structureDirty = false;
      std::vector<ColliderRec*> cols;
      cols.swap(pendingColliders);
      std::sort(cols.begin(), cols.end(), ByCreation<ColliderRec>);
      for (ColliderRec* c : cols) {
        c->pending = false;
        Collider* col = c->ref.get();
        if (!col) continue;
        BodyRec* owner = FindOwner(*col, ancestry);
        if (c->placed && owner == c->body && col->isTrigger == c->trigger) continue;
        Unplace(*c);
        c->body = owner;
        SetAncestry(c->ancestry, ancestry);
        c->trigger = col->isTrigger;
        UpdateShape(*c, *col);
        Place(*c, *col);
      }
      std::vector<BodyRec*> bods;
      bods.swap(pendingBodies);
      std::sort(bods.begin(), bods.end(), ByCreation<BodyRec>);
      for (BodyRec* b : bods) {
        b->pending = false;
        if (b->shapeDirty || !b->inWorld) RebuildBody(*b);
      }
    }
    retired.clear();
  }

  void AddCollider(Collider& col) {
    if (RecOf(col)) return;
    auto c = std::make_unique<ColliderRec>();
    c->id = col.instanceId();
    c->ref = &col;
    c->raw = &col;
    c->kind = col.shape();
    c->objectId = col.gameObject().instanceId();
    ColliderRec& rec = *c;
    col._handle.value = Slot(colliders, freeColliders, std::move(c));
    collidersOn[rec.objectId].push_back(&rec);
    MarkCollider(rec);
  }

  void AddBody(Rigidbody& rb) {
    if (RecOf(rb)) return;
    auto b = std::make_unique<BodyRec>();
    b->id = rb.instanceId();
    b->ref = &rb;
    b->objectId = rb.gameObject().instanceId();
    BodyRec& rec = *b;
    rb._handle.value = Slot(bodies, freeBodies, std::move(b));
    bodiesOn[rec.objectId].push_back(&rec);
    SetAncestry(rec.ancestry, AncestryOf(rb.transform()));
    MarkShapeDirty(rec);
    MarkSubtree(rb.transform());
  }

  template <class Rec>
  static void Unlist(std::unordered_map<uint64_t, std::vector<Rec*>>& on, uint64_t objectId, Rec* rec) {
    auto it = on.find(objectId);
    if (it == on.end()) return;
    std::erase(it->second, rec);
    if (it->second.empty()) on.erase(it);
  }

  void RemoveBody(Rigidbody& rb) {
    BodyRec* found = RecOf(rb);
    if (!found) return;
    BodyRec& b = *found;
    // Its colliders look for a new owner (an outer body, or none) at the next refresh.
    for (ColliderRec* c : b.solids) {
      c->placed = false;
      c->body = nullptr;
      MarkCollider(*c);
    }
    for (ColliderRec* c : b.triggers) {
      if (c->object) world.removeCollisionObject(c->object.get());
      c->object.reset();
      c->placed = false;
      c->body = nullptr;
      MarkCollider(*c);
    }
    if (b.inWorld) {
      WakeAround(*b.body);
      world.removeRigidBody(b.body.get());
      if (Rigidbody* rb = b.ref.get()) {
        rb->_velocity = ToGlm(b.body->getLinearVelocity());
        rb->_angularVelocity = ToGlm(b.body->getAngularVelocity());
      }
    }
    if (b.pending) std::erase(pendingBodies, &b);
    SetAncestry(b.ancestry, {});
    Unlist(bodiesOn, b.objectId, &b);
    rb._handle.value = -1;
    const int32_t h = b.handle;
    bodies[h].reset();
    freeBodies.push_back(h);
  }

  static PairInfo InfoFor(const PairKey& key) {
    PairInfo info;
    auto body = [](const ColliderRec* c) { return c->body ? c->body->ref : Ref<Rigidbody>(); };
    info.bodyA = body(key.ra);
    info.bodyB = body(key.rb);
    return info;
  }

  static TriggerEvent MakeEvent(TriggerEventKind kind, const PairKey& key, const PairInfo& info) {
    return TriggerEvent{kind, key, key.ra->ref, key.rb->ref, info.bodyA, info.bodyB};
  }

  void Dispatch(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
      bool exit = e.kind == TriggerEventKind::Exit;
      if (!exit && !touching.count(e.key)) continue;
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (!a || !b) continue;
      Deliver(e.kind, *a, e.bodyA.get(), *b);
      // A handler may have ended the pair (and sent its exit) meanwhile.
      if (!exit && !touching.count(e.key)) continue;
      Deliver(e.kind, *b, e.bodyB.get(), *a);
    }
  }

  void RemoveCollider(Collider& col) {
    ColliderRec* rec = RecOf(col);
    if (!rec) return;
    const uint64_t id = rec->id;
    std::vector<TriggerEvent> exits;
    for (auto p = touching.begin(); p != touching.end();) {
      if (p->first.a == id || p->first.b == id) {
        exits.push_back(MakeEvent(TriggerEventKind::Exit, p->first, p->second));
        p = touching.erase(p);
      } else {
        ++p;
      }
    }
    SortByKey(exits);
    Unplace(*rec);
    if (rec->pending) std::erase(pendingColliders, rec);
    SetAncestry(rec->ancestry, {});
    Unlist(collidersOn, rec->objectId, rec);
    col._handle.value = -1;
    const int32_t h = rec->handle;
    colliders[h].reset();
    freeColliders.push_back(h);
    Dispatch(exits);
  }

  // ---- stepping ------------------------------------------------------------

  // Everything, in creation order: colliders, then bodies.
  void SyncAll() {
    Refresh();
    if (scene) scene->TakeMovedTransforms(moved);
    std::vector<ColliderRec*> cols;
    for (auto& c : colliders)
      if (c) cols.push_back(c.get());
    std::sort(cols.begin(), cols.end(), ByCreation<ColliderRec>);
    for (ColliderRec* c : cols) SyncCollider(*c);
    std::vector<BodyRec*> bods;
    for (auto& b : bodies)
      if (b) bods.push_back(b.get());
    std::sort(bods.begin(), bods.end(), ByCreation<BodyRec>);
    for (BodyRec* b : bods) SyncBody(*b);
    Refresh();
    retired.clear();
  }

  // The records on a moved transform and below it.
  void CollectMoved(const Transform& t) {
    const uint64_t id = t.gameObject().instanceId();
    if (!recordsBelow.count(id)) return;
    if (auto on = collidersOn.find(id); on != collidersOn.end())
      for (ColliderRec* c : on->second)
        if (c->seen != syncPass) {
          c->seen = syncPass;
          movedColliders.push_back(c);
        }
    if (auto on = bodiesOn.find(id); on != bodiesOn.end())
      for (BodyRec* b : on->second)
        if (b->seen != syncPass) {
          b->seen = syncPass;
          movedBodies.push_back(b);
          // Re-parented: the objects that now hold it lead to it from now on.
          std::vector<uint64_t> now = AncestryOf(t);
          if (now != b->ancestry) SetAncestry(b->ancestry, std::move(now));
        }
    for (const Transform* child : t.children()) CollectMoved(*child);
  }

  // Only what sits on a transform that changed since the last read.
  void SyncMoved() {
    Refresh();
    if (!scene) return;
    scene->TakeMovedTransforms(moved);
    if (moved.empty()) return;
    ++syncPass;
    movedColliders.clear();
    movedBodies.clear();
    for (Transform* t : moved) CollectMoved(*t);
    std::sort(movedColliders.begin(), movedColliders.end(), ByCreation<ColliderRec>);
    std::sort(movedBodies.begin(), movedBodies.end(), ByCreation<BodyRec>);
    // Records are freed only by the scene's listener calls, never during a read.
    for (ColliderRec* c : movedColliders) SyncCollider(*c);
    for (BodyRec* b : movedBodies) SyncBody(*b);
    Refresh();
    retired.clear();
  }

  void SyncCollider(ColliderRec& c) {
    Collider* col = c.ref.get();
    if (!col || !c.placed) return;
    if (!AncestryMatches(c, col->transform()) || col->isTrigger != c.trigger) {
      Unplace(c);
      PlaceFresh(c, *col);
      return;
    }
    glm::vec3 dims;
    if (ShapeChanged(c, *col, dims)) {
      if (c.object) {
        Unplace(c);
        ReplaceShape(c, *col, dims);
        Place(c, *col);
        return;
      }
      ReplaceShape(c, *col, dims);
      MarkShapeDirty(*c.body);
    }
    if (c.object) {
      glm::vec3 p;
      glm::quat q;
      WorldPoseOf(*col, p, q);
      if (p == c.worldPos && q == c.worldRot) return;
      if (!c.trigger) WakeAround(*c.object);
      c.worldPos = p;
      c.worldRot = q;
      c.object->setWorldTransform(Pose(p, q));
      c.movedStep = steps + 1;
      world.updateSingleAabb(c.object.get());
      if (!c.trigger) WakeAround(*c.object);
    } else if (c.body) {
      glm::vec3 p;
      glm::quat q;
      RelativePoseOf(*col, c.body->ref->transform(), p, q);
      if (p != c.relPos || q != c.relRot) {
        c.relPos = p;
        c.relRot = q;
        MoveChild(*c.body, c);
      }
    }
  }

  void SyncBody(BodyRec& b) {
    Rigidbody* rb = b.ref.get();
    if (!rb) return;
    if (b.shapeDirty || !b.inWorld) {
      RebuildBody(b);
      return;
    }
    const Transform& t = rb->transform();
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    if (p == b.lastPos && q == b.lastRot) return;
    b.lastPos = p;
    b.lastRot = q;
    b.still = false;
    b.movedStep = steps + 1;
    btTransform pose = Pose(p + q * b.com, q);
    b.body->setWorldTransform(pose);
    if (!rb->_kinematic) {
      // The game moved a simulated body: a teleport that keeps its velocity.
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
    }
    world.updateSingleAabb(b.body.get());
  }

  // A solid moved within its body. A kinematic body (the player turning its
  // camera, say) moves the child in place, since its mass does not matter; a
  // dynamic body is rebuilt so its centre of mass stays right.
  void MoveChild(BodyRec& b, const ColliderRec& c) {
    if (b.shapeDirty || !b.inWorld || !b.compound || !b.ref->_kinematic) {
      MarkShapeDirty(b);
      return;
    }
    auto it = std::find(b.solids.begin(), b.solids.end(), &c);
    if (it == b.solids.end()) {
      MarkShapeDirty(b);
      return;
    }
    b.compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), Pose(c.relPos - b.com, c.relRot));
    b.movedStep = steps + 1;
    world.updateSingleAabb(b.body.get());
  }

  void WriteBack() {
    std::vector<BodyRec*>& out = writeList;
    out.clear();
    for (auto& b : bodies) {
      if (!b || !b->inWorld) continue;
      bool active = b->body->isActive();
      // Asleep in this step and the one before (a kinematic body never sleeps).
      if (!active && !b->wasActive) {
        b->still = true;
        continue;
      }
      if (b->ref->_kinematic) continue;
      // One more write after falling asleep: the last step still moved it.
      if (active || b->wasActive) out.push_back(b.get());
      b->still = !active && !b->wasActive;
      b->wasActive = active;
    }
    // Outer bodies first, so an inner one writes its own pose last.
    std::sort(out.begin(), out.end(), [](BodyRec* x, BodyRec* y) {
      return x->depth != y->depth ? x->depth < y->depth : x->id < y->id;
    });
    for (BodyRec* b : out) {
      Transform& t = b->ref->transform();
      const btTransform& w = b->body->getWorldTransform();
      glm::quat q = glm::normalize(ToGlm(w.getRotation()));
      t.SetRotation(q);
      t.SetPosition(ToGlm(w.getOrigin()) - q * b->com);
      // Read back what the transform holds, so the next sync sees no move.
      b->lastPos = t.position();
      b->lastRot = t.rotation();
      for (ColliderRec* c : b->triggers) {
        Collider* col = c->ref.get();
        if (!col || !c->object) continue;
        WorldPoseOf(*col, c->worldPos, c->worldRot);
        c->object->setWorldTransform(Pose(c->worldPos, c->worldRot));
        world.updateSingleAabb(c->object.get());
      }
    }
  }

  ColliderRec* ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kColliderRecord) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyRecord) {
      auto* b = static_cast<BodyRec*>(o->getUserPointer());
      if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
      if (b->solids.size() == 1) return b->solids[0];
    }
    return nullptr;
  }

  // Marked for destruction this frame: it touches nothing any more.
  static bool Dying(const ColliderRec& c) { return c.ref.weak().expired() || c.raw->IsDestroyed(); }

  static void SortByKey(std::vector<TriggerEvent>& events) {
    std::sort(events.begin(), events.end(), [](const TriggerEvent& x, const TriggerEvent& y) { return x.key < y.key; });
  }

  // Brings the touching set up to date after the step and lists what changed:
  // exits, enters and stays, each in key order. A Bullet pair where neither
  // side moved keeps what it touched before and costs only a look at its
  // pairs; only the pairs tested afresh are compared with what they had.
  void UpdateTouching() {
    struct Touches final : btCollisionWorld::ContactResultCallback {
      const btCollisionObject* first;
      std::vector<std::pair<int, int>>& found;
      Touches(const btCollisionObject* a, std::vector<std::pair<int, int>>& out) : first(a), found(out) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
      }
      bool needsCollision(btBroadphaseProxy*) const override { return true; }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                               const btCollisionObjectWrapper*, int, int i1) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        if (w0->getCollisionObject() == first)
          found.emplace_back(i0, i1);
        else
          found.emplace_back(i1, i0);
        return 0.0f;
      }
    };
    exits.clear();
    enters.clear();
    stays.clear();
    // A pair that was touching and is no more (its records may be gone: only
    // its ids are read, and the touching set holds live records).
    auto leave = [&](const PairKey& k) {
      auto t = touching.find(k);
      if (t == touching.end()) return;
      exits.push_back(MakeEvent(TriggerEventKind::Exit, t->first, t->second));
      touching.erase(t);
    };
    // A pair touching before and after the step. One where nothing moved (a
    // sleeping box in a resting area) goes on without a word; it is heard
    // again as soon as either side moves.
    auto moving = [&](const PairKey& k) { return !Still(*k.ra) || !Still(*k.rb); };
    auto goOn = [&](const auto& t) { stays.push_back(MakeEvent(TriggerEventKind::Stay, t->first, t->second)); };
    // A pair touching after the step.
    auto meet = [&](const PairKey& k) {
      auto t = touching.find(k);
      if (t != touching.end()) {
        if (moving(k)) goOn(t);
        return;
      }
      PairInfo info = InfoFor(k);
      enters.push_back(MakeEvent(TriggerEventKind::Enter, k, info));
      touching.emplace(k, info);
    };
    // A pair kept from the step before can only have begun dying if something
    // was marked for destruction since (a collider is never unmarked, and one
    // found dying has left already).
    const bool anyMarked = !scene || scene->destroyMarks() != marksSeen;
    if (scene) marksSeen = scene->destroyMarks();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphasePair& pair = pairs[i];
      auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
      auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
      if (a->hasContactResponse() && b->hasContactResponse()) continue;
      if (!filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1)) continue;
      bool fresh = false;
      CachedTouch& cached = CacheOf(pair, a, b, fresh);
      // Neither side moved in this step: what touched before touches now.
      const bool keep = !fresh && cached.step == steps - 1 && Unmoved(a) && Unmoved(b);
      cached.step = steps;
      std::vector<PairKey>& result = cached.pairs;
      if (keep) {
        for (const PairKey& k : result) {
          if (anyMarked && (Dying(*k.ra) || Dying(*k.rb)))
            leave(k);
          else if (moving(k))
            if (auto t = touching.find(k); t != touching.end()) goOn(t);
        }
        continue;
      }
      previous.swap(result);
      result.clear();
      contacts.clear();
      Touches touches(a, contacts);
      world.contactPairTest(a, b, touches);
      for (auto [ia, ib] : touches.found) {
        ColliderRec* ca = ColliderOf(a, ia);
        ColliderRec* cb = ColliderOf(b, ib);
        if (!ca || !cb || ca == cb) continue;
        PairKey k = MakeKey(ca, cb);
        if (std::find(result.begin(), result.end(), k) == result.end()) result.push_back(k);
      }
      for (const PairKey& k : previous)
        if (std::find(result.begin(), result.end(), k) == result.end()) leave(k);
      for (const PairKey& k : result) {
        if (Dying(*k.ra) || Dying(*k.rb))
          leave(k);
        else
          meet(k);
      }
    }
    // What was not met in this step touches nothing now, and is tested afresh
    // when it is met again.
    for (size_t i = 0; i < touchCache.size(); ++i) {
      CachedTouch& c = touchCache[i];
      if (c.a && c.step != steps) {
        for (const PairKey& k : c.pairs) leave(k);
        c.a = nullptr;
        c.b = nullptr;
        c.step = -1;
        c.pairs.clear();
        freeTouches.push_back(static_cast<int>(i));
      }
    }
    SortByKey(exits);
    SortByKey(enters);
    SortByKey(stays);
  }

  // Did not move in the step just run: on a sleeping body (asleep before it
  // too), or a collider of its own that was not moved since the step before.
  bool Still(const ColliderRec& c) const {
    if (c.body) return c.body->still && c.movedStep < steps;
    return c.movedStep < steps;
  }

  // Stood where it was through the step just run, so its shapes met what
  // they met before: Still, or a kinematic body the game did not move (it is
  // never asleep, and nothing but the game moves it).
  bool Unmoved(const btCollisionObject* o) const {
    if (o->getUserIndex() == kBodyRecord) return Unmoved(*static_cast<const BodyRec*>(o->getUserPointer()));
    if (o->getUserIndex() != kColliderRecord) return false;
    const auto& c = *static_cast<const ColliderRec*>(o->getUserPointer());
    if (c.body) return Unmoved(*c.body) && c.movedStep < steps;
    return c.movedStep < steps;
  }
  bool Unmoved(const BodyRec& b) const {
    if (b.body && b.body->isKinematicObject()) return b.movedStep < steps;
    return b.still;
  }

  // What each trigger pair of Bullet objects touched in the step it was last met.
  struct CachedTouch {
    const btCollisionObject* a = nullptr;  // null: a free slot
    const btCollisionObject* b = nullptr;
    int64_t step = -1;
    std::vector<PairKey> pairs;  // each collider pair once
  };
  // Slots by index; a broadphase pair keeps its slot's index plus one in its
  // spare field (zero on a new pair), so finding it costs no lookup.
  std::vector<CachedTouch> touchCache;
  std::vector<int> freeTouches;

  CachedTouch& CacheOf(btBroadphasePair& pair, const btCollisionObject* a, const btCollisionObject* b, bool& fresh) {
    const int held = pair.m_internalTmpValue - 1;
    if (held >= 0 && held < static_cast<int>(touchCache.size()) && touchCache[held].a == a && touchCache[held].b == b)
      return touchCache[held];
    fresh = true;
    int slot;
    if (!freeTouches.empty()) {
      slot = freeTouches.back();
      freeTouches.pop_back();
    } else {
      slot = static_cast<int>(touchCache.size());
      touchCache.emplace_back();
    }
    pair.m_internalTmpValue = slot + 1;
    CachedTouch& c = touchCache[slot];
    c.a = a;
    c.b = b;
    return c;
  }
  uint64_t marksSeen = 0;  // the scene's destroy marks when the touching set was last brought up to date
  // The step's scratch, reused.
  std::vector<PairKey> previous;
  std::vector<std::pair<int, int>> contacts;
  std::vector<TriggerEvent> exits, enters, stays, events;

  void Step(float dt) {
    SyncMoved();
    world.stepSimulation(dt, 0, dt);
    ++steps;
    WriteBack();
    // Pairs as they stand after the step, not before it.
    world.updateAabbs();
    world.computeOverlappingPairs();
    UpdateTouching();
    events.clear();
    events.insert(events.end(), exits.begin(), exits.end());
    events.insert(events.end(), enters.begin(), enters.end());
    events.insert(events.end(), stays.begin(), stays.end());
    Dispatch(events);
  }

  // ---- queries -------------------------------------------------------------

  struct Filter {
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const GameObject* ignore = nullptr;

    bool Accepts(const ColliderRec& c) const {
      if (!c.placed) return false;
      if (c.trigger && triggers == QueryTriggerInteraction::Ignore) return false;
      Collider* col = c.ref.get();
      if (!col) return false;
      int layer = col->gameObject().layer();
      if (layer < 0 || layer >= Physics::LayerCount) layer = Physics::DefaultLayer;
      if (!mask.Contains(layer)) return false;
      if (ignore && col->transform().IsChildOf(&ignore->transform())) return false;
      return true;
    }
    bool MayAccept(const btCollisionObject* o) const {
      if (o->getUserIndex() == kColliderRecord) return Accepts(*static_cast<const ColliderRec*>(o->getUserPointer()));
      if (o->getUserIndex() != kBodyRecord) return false;
      // A body's solids sit on its object or below it: an ignored body is not looked at.
      const auto* b = static_cast<const BodyRec*>(o->getUserPointer());
      if (b->solids.empty()) return false;
      if (!ignore) return true;
      Rigidbody* rb = b->ref.get();
      return !rb || !rb->transform().IsChildOf(&ignore->transform());
    }
  };

  // The shape's world transform as Bullet holds it.
  static btTransform ShapePose(const ColliderRec& c) {
    if (c.object) return c.object->getWorldTransform();
    const BodyRec& b = *c.body;
    if (!b.compound) return b.body->getWorldTransform();
    for (size_t i = 0; i < b.solids.size(); ++i)
      if (b.solids[i] == &c) return b.body->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(i));
    return btTransform::getIdentity();
  }

  static bool Contains(const ColliderRec& c, const glm::vec3& worldPoint) {
    btVector3 local = ShapePose(c).invXform(ToBt(worldPoint));
    return ShapeContains(c.kind, c.dims, ToGlm(local));
  }

  struct Hit {
    ColliderRec* rec = nullptr;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
  };

  struct RayCollector final : btCollisionWorld::RayResultCallback {
    const Impl& impl;
    Filter filter;
    glm::vec3 origin;
    bool all;
    Hit best;
    std::map<uint64_t, Hit> hits;  // all: nearest per collider

    RayCollector(const Impl& i, Filter f, glm::vec3 o, bool everyHit)
        : impl(i), filter(f), origin(o), all(everyHit) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      return filter.MayAccept(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderRec* rec = impl.ColliderOf(r.m_collisionObject, child);
      if (!rec || !filter.Accepts(*rec) || Contains(*rec, origin)) return m_closestHitFraction;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      Hit h{rec, r.m_hitFraction, glm::normalize(ToGlm(n))};
      if (all) {
        auto [it, fresh] = hits.emplace(rec->id, h);
        if (!fresh && h.fraction < it->second.fraction) it->second = h;
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
      }
      if (r.m_hitFraction < m_closestHitFraction || !best.rec) {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = h;
      }
      return r.m_hitFraction;
    }
  };

  struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    const Impl& impl;
    Filter filter;
    glm::vec3 direction;
    Hit best;
    glm::vec3 point{0.0f};

    SweepCollector(const Impl& i, Filter f, glm::vec3 dir) : impl(i), filter(f), direction(dir) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      return filter.MayAccept(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderRec* rec = impl.ColliderOf(r.m_hitCollisionObject, child);
      if (!rec || !filter.Accepts(*rec)) return m_closestHitFraction;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      glm::vec3 normal = ToGlm(n);
      if (glm::length(normal) < 1e-6f) return m_closestHitFraction;
      normal = glm::normalize(normal);
      // Only surfaces the motion runs into: grazing a floor or leaving a wall is free.
      if (glm::dot(normal, direction) > -1e-3f) return m_closestHitFraction;
      if (r.m_hitFraction < m_closestHitFraction) {
        m_closestHitFraction = r.m_hitFraction;
        best = Hit{rec, r.m_hitFraction, normal};
        point = ToGlm(r.m_hitPointLocal);
      }
      return r.m_hitFraction;
    }
  };

  static void Fill(RaycastHit& out, const ColliderRec& rec, const glm::vec3& point, const glm::vec3& normal,
                   float distance) {
    out = RaycastHit{};
    Collider* col = rec.ref.get();
    out.collider = col;
    if (col) {
      out.gameObject = &col->gameObject();
      out.tag = col->gameObject().tag();
    }
    if (rec.body) out.rigidbody = rec.body->ref;
    out.point = point;
    out.normal = normal;
    out.distance = distance;
  }

  static BodyRec* LiveBody(const Rigidbody& rb);

  BodyRec* BodyFor(const Rigidbody& rb) {
    Refresh();
    BodyRec* b = RecOf(rb);
    return b && b->body ? b : nullptr;
  }
};

namespace {
PhysicsWorld* WorldOf(const Component& c) {
  if (!c.scene().hasEngine()) return nullptr;
  return &c.engine().physics();
}
}  // namespace

BodyRec* PhysicsWorld::Impl::LiveBody(const Rigidbody& rb) {
  PhysicsWorld* w = WorldOf(rb);
  return w ? w->_impl->BodyFor(rb) : nullptr;
}

// ---- PhysicsWorld --------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  _impl->world.setGravity(ToBt(g));
  for (auto& b : _impl->bodies)
    if (b && b->body && b->ref && b->ref->_useGravity) b->body->activate(true);
}

void PhysicsWorld::Simulate(float scaledDeltaTime) {
  Impl& I = *_impl;
  float fixed = fixedDeltaTime;
  if (!(fixed > 0.0f)) {
    if (!I.warnedFixedStep) Log::Error("Physics: fixed step must be above zero; using 0.02 s.");
    I.warnedFixedStep = true;
    fixed = 0.02f;
  }
  int maxSteps = std::max(1, maxStepsPerFrame);
  if (scaledDeltaTime > 0.0f) I.accumulator += scaledDeltaTime;
  int n = 0;
  while (I.accumulator + 1e-9 >= fixed && n < maxSteps) {
    I.accumulator -= fixed;
    if (I.accumulator < 0.0) I.accumulator = 0.0;
    I.Step(fixed);
    ++n;
  }
  // A frame too long to catch up with: drop the debt instead of owing it.
  if (I.accumulator >= fixed) I.accumulator = std::fmod(I.accumulator, static_cast<double>(fixed));
  if (n == 0) I.SyncMoved();
}

void PhysicsWorld::SyncTransforms() { _impl->SyncAll(); }

void PhysicsWorld::FollowScene(Scene* scene) {
  if (_impl->scene) _impl->scene->FollowMovedTransforms(false);
  _impl->scene = scene;
  _impl->marksSeen = ~uint64_t{0};  // another scene's count says nothing
  if (scene) scene->FollowMovedTransforms(true);
}
int64_t PhysicsWorld::stepCount() const { return _impl->steps; }

void PhysicsWorld::AddCollider(Collider& c) { _impl->AddCollider(c); }
void PhysicsWorld::AddBody(Rigidbody& rb) { _impl->AddBody(rb); }

void PhysicsWorld::OnComponentDisabled(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c))
    _impl->RemoveCollider(*col);
  else if (auto* rb = dynamic_cast<Rigidbody*>(&c))
    _impl->RemoveBody(*rb);
}

void PhysicsWorld::OnComponentDestroyed(Component& c) { OnComponentDisabled(c); }

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                           QueryTriggerInteraction triggers) const {
  hit = RaycastHit{};
  float len = glm::length(ray.direction);
  if (!(len > 1e-6f) || !std::isfinite(len)) {
    Log::Warning("Physics: a ray without a direction was ignored.");
    return false;
  }
  float dist = std::min(maxDistance, kMaxQueryDistance);
  if (!(dist > 0.0f)) return false;
  glm::vec3 dir = ray.direction / len;
  _impl->Refresh();
  Impl::RayCollector cb(*_impl, {mask, triggers, nullptr}, ray.origin, false);
  _impl->world.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * dist), cb);
  if (!cb.best.rec) return false;
  float d = cb.best.fraction * dist;
  Impl::Fill(hit, *cb.best.rec, ray.origin + dir * d, cb.best.normal, d);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
  std::vector<RaycastHit> out;
  float len = glm::length(ray.direction);
  if (!(len > 1e-6f) || !std::isfinite(len)) {
    Log::Warning("Physics: a ray without a direction was ignored.");
    return out;
  }
  float dist = std::min(maxDistance, kMaxQueryDistance);
  if (!(dist > 0.0f)) return out;
  glm::vec3 dir = ray.direction / len;
  _impl->Refresh();
  Impl::RayCollector cb(*_impl, {mask, triggers, nullptr}, ray.origin, true);
  _impl->world.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * dist), cb);
  std::vector<Impl::Hit> hits;
  for (auto& [id, h] : cb.hits) hits.push_back(h);
  std::stable_sort(hits.begin(), hits.end(), [](const Impl::Hit& x, const Impl::Hit& y) {
    return x.fraction < y.fraction;
  });
  for (const Impl::Hit& h : hits) {
    float d = h.fraction * dist;
    RaycastHit r;
    Impl::Fill(r, *h.rec, ray.origin + dir * d, h.normal, d);
    out.push_back(std::move(r));
  }
  return out;
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& center, float radius, float height, const glm::vec3& direction,
                               float maxDistance, RaycastHit& hit, LayerMask mask, QueryTriggerInteraction triggers,
                               const GameObject* ignore) const {
  hit = RaycastHit{};
  float len = glm::length(direction);
  if (!(len > 1e-6f) || !std::isfinite(len) || !(radius > 0.0f)) {
    Log::Warning("Physics: a capsule cast without a direction or size was ignored.");
    return false;
  }
  float dist = std::min(maxDistance, kMaxQueryDistance);
  if (!(dist > 0.0f)) return false;
  glm::vec3 dir = direction / len;
  _impl->Refresh();
  float half = std::max(height * 0.5f - radius, 0.0f);
  btSphereShape sphere(radius);
  btCapsuleShape capsule(radius, 2.0f * half);
  const btConvexShape* shape = half > 1e-6f ? static_cast<const btConvexShape*>(&capsule) : &sphere;
  Impl::SweepCollector cb(*_impl, {mask, triggers, ignore}, dir);
  btTransform from(btQuaternion::getIdentity(), ToBt(center));
  btTransform to(btQuaternion::getIdentity(), ToBt(center + dir * dist));
  _impl->world.convexSweepTest(shape, from, to, cb);
  if (!cb.best.rec) return false;
  Impl::Fill(hit, *cb.best.rec, cb.point, cb.best.normal, cb.best.fraction * dist);
  return true;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                    const glm::quat& rotation, LayerMask mask,
                                                    QueryTriggerInteraction triggers, const GameObject* ignore) const {
  struct Overlaps final : btCollisionWorld::ContactResultCallback {
    const Impl& impl;
    Impl::Filter filter;
    const btCollisionObject* probe;
    std::set<uint64_t> ids;
    std::map<uint64_t, Ref<Collider>> found;
    Overlaps(const Impl& i, Impl::Filter f, const btCollisionObject* p) : impl(i), filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      return filter.MayAccept(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() >= 0.0f) return 0.0f;  // touching is not overlapping
      bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      ColliderRec* rec = impl.ColliderOf(other, probeFirst ? i1 : i0);
      if (rec && filter.Accepts(*rec)) found.emplace(rec->id, rec->ref);
      return 0.0f;
    }
  };
  std::vector<Ref<Collider>> out;
  glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(0.0005f));
  _impl->Refresh();
  btBoxShape shape(ToBt(half));
  shape.setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(center, glm::normalize(rotation)));
  Overlaps cb(*_impl, {mask, triggers, ignore}, &probe);
  // The broadphase's boxes are padded, so neighbours standing a hair apart
  // are all candidates; only those whose exact bounds overlap the probe's can
  // overlap it, and only they go through the (costly) contact test.
  struct Candidates final : btBroadphaseAabbCallback {
    const Overlaps& overlaps;
    btVector3 min, max;
    std::vector<btCollisionObject*> found;
    Candidates(const Overlaps& o, const btVector3& lo, const btVector3& hi) : overlaps(o), min(lo), max(hi) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (other == overlaps.probe || !overlaps.needsCollision(other->getBroadphaseHandle())) return true;
      btVector3 lo, hi;
      other->getCollisionShape()->getAabb(other->getWorldTransform(), lo, hi);
      if (lo.x() < max.x() && lo.y() < max.y() && lo.z() < max.z() && min.x() < hi.x() && min.y() < hi.y() &&
          min.z() < hi.z())
        found.push_back(other);
      return true;
    }
  };
  btVector3 lo, hi;
  shape.getAabb(probe.getWorldTransform(), lo, hi);
  Candidates candidates(cb, lo, hi);
  _impl->broadphase.aabbTest(lo, hi, candidates);
  for (btCollisionObject* other : candidates.found) _impl->world.contactPairTest(&probe, other, cb);
  for (auto& [id, ref] : cb.found) out.push_back(ref);
  return out;
}

bool PhysicsWorld::FindClearSpot(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                 glm::vec2 spacing, int rings, glm::vec3& spot, LayerMask mask,
                                 const GameObject* ignore) const {
  auto clear = [&](const glm::vec3& at) {
    return OverlapBox(at, halfExtents, rotation, mask, QueryTriggerInteraction::Ignore, ignore).empty();
  };
  if (clear(center)) {
    spot = center;
    return true;
  }
  spacing = glm::max(glm::abs(spacing), glm::vec2(0.01f));
  for (int ring = 1; ring <= rings; ++ring) {
    // The ring's cells, nearest first (ties in a fixed order).
    std::vector<std::pair<float, glm::vec3>> cells;
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        glm::vec3 offset(spacing.x * static_cast<float>(i), 0.0f, spacing.y * static_cast<float>(j));
        cells.emplace_back(glm::length(offset), center + offset);
      }
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, at] : cells)
      if (clear(at)) {
        spot = at;
        return true;
      }
  }
  return false;
}

// ---- Collider ------------------------------------------------------------------

void Collider::OnEnable() {
  if (PhysicsWorld* w = WorldOf(*this)) w->AddCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsWorld* w = WorldOf(*this);
  if (!w) return nullptr;
  w->_impl->Refresh();
  ColliderRec* c = w->_impl->RecOf(*this);
  return c && c->body ? c->body->ref.get() : nullptr;
}

bool Collider::isInWorld() const {
  PhysicsWorld* w = WorldOf(*this);
  return w && w->_impl->RecOf(*this);
}

// ---- Rigidbody -----------------------------------------------------------------


void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = WorldOf(*this)) w->AddBody(*this);
}

bool Rigidbody::isInWorld() const {
  PhysicsWorld* w = WorldOf(*this);
  return w && w->_impl->RecOf(*this);
}

void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  Transform& t = transform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  BodyRec* b = PhysicsWorld::Impl::LiveBody(*this);
  if (!b || !b->inWorld) return;
  PhysicsWorld::Impl& impl = *WorldOf(*this)->_impl;
  b->lastPos = t.position();
  b->lastRot = t.rotation();
  b->still = false;
  btTransform pose = Pose(b->lastPos + b->lastRot * b->com, b->lastRot);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  impl.world.updateSingleAabb(b->body.get());
  for (ColliderRec* c : b->triggers) {
    Collider* col = c->ref.get();
    if (!col || !c->object) continue;
    PhysicsWorld::Impl::WorldPoseOf(*col, c->worldPos, c->worldRot);
    c->object->setWorldTransform(Pose(c->worldPos, c->worldRot));
    impl.world.updateSingleAabb(c->object.get());
  }
}

void Rigidbody::SetMass(float kilograms) {
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    Log::Error("Physics: a body's mass must be above zero; mass kept.");
    return;
  }
  _mass = kilograms;
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) WorldOf(*this)->_impl->RebuildBody(*b);
}

void Rigidbody::SetUseGravity(bool on) {
  _useGravity = on;
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) WorldOf(*this)->_impl->RebuildBody(*b);
}

void Rigidbody::SetKinematic(bool on) {
  if (_kinematic == on) return;
  _kinematic = on;
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) {
    // Either way the body starts its new life at rest.
    b->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    b->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    WorldOf(*this)->_impl->RebuildBody(*b);
  } else {
    _velocity = glm::vec3(0.0f);
    _angularVelocity = glm::vec3(0.0f);
  }
}

void Rigidbody::SetDrag(float d) {
  _drag = std::clamp(d, 0.0f, 1.0f);
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) b->body->setDamping(_drag, _angularDrag);
}

void Rigidbody::SetAngularDrag(float d) {
  _angularDrag = std::clamp(d, 0.0f, 1.0f);
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) b->body->setDamping(_drag, _angularDrag);
}

glm::vec3 Rigidbody::velocity() const {
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) return ToGlm(b->body->getLinearVelocity());
  return _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) {
    if (_kinematic) return;
    b->body->setLinearVelocity(ToBt(v));
    b->body->activate(true);
  } else if (!_kinematic) {
    _velocity = v;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) return ToGlm(b->body->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (BodyRec* b = PhysicsWorld::Impl::LiveBody(*this)) {
    if (_kinematic) return;
    b->body->setAngularVelocity(ToBt(w));
    b->body->activate(true);
  } else if (!_kinematic) {
    _angularVelocity = w;
  }
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (_kinematic) return;
  BodyRec* b = PhysicsWorld::Impl::LiveBody(*this);
  if (!b) {
    // Out of the world no step runs, so only the instant modes mean anything.
    if (mode == ForceMode::Impulse) _velocity += f / _mass;
    if (mode == ForceMode::VelocityChange) _velocity += f;
    return;
  }
  btRigidBody& body = *b->body;
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(f)); break;
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(f * _mass)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(f)); break;
  }
  body.activate(true);
}

bool Rigidbody::IsSleeping() const {
  BodyRec* b = PhysicsWorld::Impl::LiveBody(*this);
  return b && !_kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  BodyRec* b = PhysicsWorld::Impl::LiveBody(*this);
  if (!b || _kinematic) return;
  b->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  b->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  BodyRec* b = PhysicsWorld::Impl::LiveBody(*this);
  if (b && !_kinematic) b->body->activate(true);
}

}  // namespace eng
