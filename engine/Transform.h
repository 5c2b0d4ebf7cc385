#pragma once
// Transform: where an object is. Local position/rotation/scale relative to the
// parent; world values are derived. Angles in degrees; +Z is forward, +Y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }

  // Local values.
  const glm::vec3& localPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Moved();
  }
  const glm::quat& localRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    Moved();
  }
  const glm::vec3& localScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Moved();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

  // Hierarchy. A transform cannot become its own ancestor (the call is ignored).
  Transform* parent() const { return _parent; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return _children; }
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // Finds a descendant by name or by a "a/b/c" path of names.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform& root();

  // Unity-style Euler helpers: Z, then X, then Y rotation (yaw, pitch, roll in degrees).
  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  friend class GameObject;
  friend class Scene;
  // Every change of a local value or of the parent lands here: the scene
  // notes the transform once, for whoever follows poses (the physics world).
  void Moved() {
    if (!_moveNoted) NoteMoved();
  }
  void NoteMoved();
  GameObject* _gameObject;
  bool _moveNoted = false;  // in the scene's list of moved transforms
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
};

}  // namespace eng
