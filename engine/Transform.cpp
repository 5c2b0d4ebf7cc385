/*
 * Stores values relative to the parent and works out world values on demand by walking up the
 * parent chain. World setters go the other way: they undo the parent's world pose and store a
 * local value. Changes of position, rotation, scale or parent end in Moved, so that the scene
 * hears of them. SetParent keeps both ends of the link in step, the child's parent pointer and the
 * parent's child list.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; column-major m[col][row].
  float sinX = -m[2][1];
  // Rounding can push the sine just past 1, where asin would give NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Near a pitch of 90 degrees yaw and roll turn about the same axis, so only their combination
  // can be known. The other branch gives all of it to yaw and sets roll to 0.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 once 360 is added; this takes
    // it to 0.
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

void Transform::NoteMoved() { _gameObject->scene().TransformMoved(*this); }

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  _localRotation = EulerToQuat(d);
  Moved();
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  m = glm::scale(m, _localScale);
  return m;
}

glm::mat4 Transform::WorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const Transform* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const {
  if (!_parent) return _localPosition;
  return glm::vec3(_parent->WorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  if (!_parent)
    _localPosition = world;
  else
    _localPosition = glm::vec3(glm::inverse(_parent->WorldMatrix()) * glm::vec4(world, 1.0f));
  Moved();
}

glm::quat Transform::rotation() const {
  glm::quat q = _localRotation;
  for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return q;
}

void Transform::SetRotation(const glm::quat& world) {
  glm::quat parentRot = _parent ? _parent->rotation() : glm::quat(1, 0, 0, 0);
  // World is parent times local, so the parent's rotation is undone from the left: a world yaw of
  // 90 under a parent yawed by 30 is stored as 60.
  _localRotation = glm::normalize(glm::inverse(parentRot) * world);
  Moved();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

// Scales are multiplied axis by axis without regard to rotation, so under a turned parent with
// uneven scale the result is only approximate.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = _localScale;
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Looking along the up vector would leave the sideways axis undefined, so another up is taken.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH keeps +Z forward.
  SetRotation(glm::quatLookAtLH(dir, up));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* p = this; p; p = p->_parent)
    if (p == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent && newParent->IsChildOf(this)) return;
  // The world pose is read before the link changes, because it is derived from the old chain.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (_parent) {
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 is stored as 0.5. Where the parent's scale is
    // zero, the world value itself is kept.
    for (int i = 0; i < 3; ++i) _localScale[i] = ps[i] != 0.0f ? ws[i] / ps[i] : ws[i];
  }
  Moved();
  _gameObject->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(_children.size())) return nullptr;
  return _children[index];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& sib = _parent->_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Walks down one level for each name: "a/b" looks for a direct child a, then for a direct child b
// of it. The first child with a matching name is taken, without going back to try a namesake.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->_gameObject->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

}  // namespace eng
