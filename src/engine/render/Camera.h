// The orthographic camera. It looks down the z axis from its transform's position;
// `orthographicSize` is half the height of the view in world units, and the width follows
// the screen's aspect. Screen points are pixels (origin lower-left, z: distance in front
// of the camera); viewport points run 0..1 across the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Registry.h"

namespace engine {

class Camera : public Component, public detail::Listed<Camera> {
 public:
  enum class ClearFlags {
    SolidColor,  // fills the screen with the background first
    Nothing,     // draws over what earlier cameras drew
  };

  // The camera tagged "MainCamera" (lowest depth first) among active, enabled cameras;
  // without such a tag, the first camera that draws. Nullptr when none is on.
  static Camera* main();
  // Active, enabled cameras in drawing order: by depth, then creation order.
  static std::vector<Camera*> allCameras();

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float s) { orthographicSize_ = s > 1e-4f ? s : 1e-4f; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }
  ClearFlags clearFlags() const { return clearFlags_; }
  void setClearFlags(ClearFlags f) { clearFlags_ = f; }
  // One bit per object layer; objects on a cleared bit are not drawn by this camera.
  uint32_t cullingMask() const { return static_cast<uint32_t>(cullingMask_); }
  void setCullingMask(uint32_t m) { cullingMask_ = static_cast<int>(m); }
  bool DrawsLayer(int layer) const { return (cullingMask() >> (layer & 31)) & 1u; }
  bool orthographic() const { return true; }

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
  // Screen pixels per world unit.
  float pixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize_); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  static void Reflect(Fields<Camera>& f);

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_ = Color::FromBytes(49, 77, 121);
  float depth_ = 0;
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  int cullingMask_ = -1;  // every layer; an int so scene files can set it
};

template <>
struct EnumNames<Camera::ClearFlags> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"SolidColor", 0}, {"Nothing", 1}}; }
};

}  // namespace engine
