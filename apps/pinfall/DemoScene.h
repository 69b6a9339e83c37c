// A small scene that shows the engine working: water drops held in a glass by a pin
// that slides away when clicked, and fall into a cup below.
#pragma once

namespace demo {

void RegisterDemoScene();

}  // namespace demo
