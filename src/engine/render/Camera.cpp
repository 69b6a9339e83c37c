/*
 * Picks which cameras draw and converts points between world, pixel and 0..1 viewport coordinates.
 * Pixels are the middle step: the viewport conversions to and from world space chain a pixel
 * conversion with a scaling by the screen size. That size is read from the current renderer on
 * each call, so a result holds only for the size at that moment.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
int ScreenW() {
  Renderer* r = Renderer::CurrentOrNull();
  return r ? r->width() : 720;
}
int ScreenH() {
  Renderer* r = Renderer::CurrentOrNull();
  return r ? r->height() : 1280;
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  ForEach([&](Camera* c) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  });
  // The creation serial settles equal depths. std::sort does not keep the order of equals, so
  // without it overlapping cameras could swap places.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->creationSerial() < b->creationSerial();
  });
  return out;
}

Camera* Camera::main() {
  std::vector<Camera*> all = allCameras();
  for (Camera* c : all)
    if (c->CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

int Camera::pixelWidth() const { return ScreenW(); }
int Camera::pixelHeight() const { return ScreenH(); }

// With orthographicSize 5 on a 720 by 1280 screen a unit is 1280 / 10 = 128 pixels, so a point one
// unit right of the camera lands at x = 360 + 128 = 488.
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 p = transform()->position();
  float ppu = pixelsPerUnit();
  return {(w.x - p.x) * ppu + pixelWidth() * 0.5f, (w.y - p.y) * ppu + pixelHeight() * 0.5f, w.z - p.z};
}

// Undoes WorldToScreenPoint; s.z = 0 gives a point in the camera's own plane.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector3 p = transform()->position();
  float ppu = pixelsPerUnit();
  return {(s.x - pixelWidth() * 0.5f) / ppu + p.x, (s.y - pixelHeight() * 0.5f) / ppu + p.y, p.z + s.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const { return {s.x / pixelWidth(), s.y / pixelHeight(), s.z}; }

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const { return {v.x * pixelWidth(), v.y * pixelHeight(), v.z}; }

Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

void Camera::Reflect(Fields<Camera>& f) {
  f("orthographicSize", &Camera::orthographicSize_)("backgroundColor", &Camera::backgroundColor_)(
      "depth", &Camera::depth_)("clearFlags", &Camera::clearFlags_)("cullingMask", &Camera::cullingMask_);
}

}  // namespace engine
