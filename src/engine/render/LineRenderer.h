// Draws a thick polyline through its points: mitred joins, optional round ends, width
// and colour blended from start to end along the line's length.
#pragma once

#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with copies of the last point (or zero), or drops points from the end.
  void setPositionCount(int n);
  // Out-of-range indices are ignored.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void setStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void setEndWidth(float w) { endWidth_ = w; }
  void setWidth(float w) { startWidth_ = endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void setStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void setEndColor(Color c) { endColor_ = c; }
  // One colour for the whole line; color() reads the start colour.
  Color color() const { return startColor_; }
  void setColor(Color c) { startColor_ = endColor_ = c; }
  // Points are world positions; when off, they are local to the object's transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool w) { useWorldSpace_ = w; }
  // Joins the last point back to the first.
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }
  // Vertices of each round end; 0 gives square-cut ends.
  int numCapVertices() const { return numCapVertices_; }
  void setNumCapVertices(int n) { numCapVertices_ = n < 0 ? 0 : n; }
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int o) { sortingOrder_ = o; }

  void Draw(DrawContext& ctx) override;
  static void Reflect(Fields<LineRenderer>& f);

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
  int numCapVertices_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
