/*
 * Derives world placement from stored local position, rotation and scale. Setters change local
 * values and call MarkDirty, which flags the whole subtree; localToWorld later rebuilds the matrix
 * on demand, asking the parent first. World-space setters convert into the parent's space and
 * store local values. The hierarchy itself belongs to GameObject, and RectTransform adds layout
 * relative to the parent's rectangle.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

Transform* Transform::parent() const { return go_->parent() ? go_->parent()->transform() : nullptr; }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

int Transform::childCount() const { return go_->childCount(); }
Transform* Transform::GetChild(int i) const { return go_->child(i)->transform(); }

Transform* Transform::Find(const std::string& path) const {
  GameObject* g = go_->FindChild(path);
  return g ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return go_->GetSiblingIndex(); }

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  go_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

void Transform::MarkDirty() {
  dirty_ = true;
  // Advances even if already dirty, so observers comparing stamps notice each move.
  ++stamp_;
  // Every descendant's world placement moves with this one.
  for (auto& c : go_->children()) c->transform()->MarkDirty();
}

void Transform::setLocalPosition(Vector3 p) {
  lp_ = p;
  MarkDirty();
}
void Transform::setLocalRotation(Quaternion q) {
  // Keeps repeated Rotate calls from drifting off unit length.
  lr_ = q.normalized();
  MarkDirty();
}
void Transform::setLocalScale(Vector3 s) {
  ls_ = s;
  MarkDirty();
}

const Matrix4& Transform::localToWorld() const {
  // A clean matrix implies clean ancestors, because a change above flags everything below it.
  if (dirty_) {
    Matrix4 local = Matrix4::TRS(lp_, lr_, ls_);
    Transform* p = parent();
    world_ = p ? p->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  const Matrix4& m = localToWorld();
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::setPosition(Vector3 p) {
  Transform* par = parent();
  lp_ = par ? par->localToWorld().InverseMultiplyPoint(p) : p;
  MarkDirty();
}

// Multiplies rotations up the chain instead of reading the matrix, which has scale mixed in.
Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * lr_).normalized() : lr_;
}

void Transform::setRotation(Quaternion q) {
  Transform* p = parent();
  lr_ = (p ? p->rotation().inverse() * q : q).normalized();
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = ls_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->ls_);
  return s;
}

void Transform::Translate(Vector3 d, Space space) {
  // Applies rotation but not scale, so the distance is in world units.
  setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vector3 eulers, Space space) {
  Quaternion r = Quaternion::Euler(eulers);
  if (space == Space::Self)
    setLocalRotation(lr_ * r);
  else
    setRotation(r * rotation());
}

Vector2 RectTransform::AnchorReference() const {
  auto* p = dynamic_cast<RectTransform*>(parent());
  if (!p) return {};
  Rect pr = p->rect();
  // With parent x -100 and width 200, anchors 0.25 to 0.75 and pivot 0.5 give -100 + 200 * 0.5 =
  // 0.
  return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
          pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

Vector2 RectTransform::anchoredPosition() const { return lp_.xy() - AnchorReference(); }

void RectTransform::setAnchoredPosition(Vector2 p) {
  Vector2 ref = AnchorReference();
  setLocalPosition({ref.x + p.x, ref.y + p.y, lp_.z});
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta;
  if (auto* p = dynamic_cast<RectTransform*>(parent())) {
    Rect pr = p->rect();
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give 180; equal anchors leave
    // sizeDelta as the size.
    size.x += pr.width * (anchorMax.x - anchorMin.x);
    size.y += pr.height * (anchorMax.y - anchorMin.y);
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  const Matrix4& m = localToWorld();
  out[0] = m.MultiplyPoint({r.x, r.y, 0});
  out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
