// Position, rotation and scale of a scene object, local to its parent.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : go_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return go_; }
  Transform* parent() const;
  Transform* root();
  int childCount() const;
  Transform* GetChild(int i) const;
  // Direct child by name, or a path "a/b/c" of names; inactive children included.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetParent(Transform* p, bool worldPositionStays = true);

  Vector3 localPosition() const { return lp_; }
  void setLocalPosition(Vector3 p);
  Quaternion localRotation() const { return lr_; }
  void setLocalRotation(Quaternion q);
  Vector3 localScale() const { return ls_; }
  void setLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return lr_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  // Product of the scales up the chain (rotation ignored).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  void Translate(Vector3 d, Space space = Space::Self);
  // Rotates by euler degrees, about the object's own axes by default.
  void Rotate(Vector3 eulers, Space space = Space::Self);
  Vector3 TransformPoint(Vector3 p) const { return localToWorld().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return localToWorld().InverseMultiplyPoint(p); }

  const Matrix4& localToWorld() const;
  // Changes whenever this transform's world placement may have changed (own or a parent's move).
  uint32_t worldStamp() const { return stamp_; }

  // Called when the parent chain changes so cached world values are rebuilt.
  void MarkDirty();

 protected:
  GameObject* go_;
  Vector3 lp_;
  Quaternion lr_;
  Vector3 ls_{1, 1, 1};

 private:
  mutable Matrix4 world_;
  mutable bool dirty_ = true;
  uint32_t stamp_ = 0;
};

}  // namespace engine
