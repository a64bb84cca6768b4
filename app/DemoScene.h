#pragma once
#include <string>

namespace eng {
class Engine;
namespace app {
class Application;
}
}  // namespace eng

namespace demo {

// Registers the demo scene ("Demo": shaded balls dropping onto tube lines, a label and a restart
// button), routes the pointer to it and returns the scene name.
std::string SetupDemo(eng::Engine& engine, eng::app::Application& app);

}  // namespace demo
