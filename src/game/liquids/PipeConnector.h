// The pipe goal: the player draws a flexible pipe from a fixed origin to the finger, water
// pours from its open end, and bringing the end onto the connection point seals the joint;
// after a while of flow the level is won with three stars.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {
class LineRenderer;
}
class WaterCreator;

class PipeConnector : public engine::Component {
 public:
  engine::Ref<engine::Transform> originPoint;
  engine::Ref<engine::Transform> defaultEndPoint;
  engine::Ref<engine::Transform> pointToConnect;
  engine::Ref<engine::GameObject> waterGenerator;  // carries the stream's WaterCreator
  engine::Ref<engine::Transform> waterEndPoint;    // where the water comes out once connected
  engine::Ref<engine::LineRenderer> _line;
  engine::Ref<engine::GameObject> pipeSealRef;
  bool connected = false;
  float timer = 0;  // since the connection
  std::vector<engine::Vector3> positions;
  int total = 10;

  // The finger draws only between these fractions of the screen height.
  static constexpr float kBandLow = 0.2f, kBandHigh = 0.8f;
  static constexpr float kConnectReach = 0.5f;
  // How far the curve's control point sits off the straight line.
  static constexpr float kBend = 4;
  static constexpr float kFlowBeforeStars = 5;

  void Start() override;
  void Update() override;

  void initPipe();
  void createPath();
  engine::Routine ShowStarsAndComplete();

  static engine::Vector3 CalculateQuardraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                        engine::Vector3 p2);

  static void Reflect(engine::Fields<PipeConnector>& f);

 private:
  // Draws the pipe to `defaultEndPoint` (resting) or to the finger (drawn).
  void DrawPipe(bool drawn);
  WaterCreator* Stream() const;
  void StreamToPipeEnd();

  // The finger that is down went down on a pin: it pulls that pin, never the pipe.
  bool pressOnPin_ = false;
};
