#pragma once
#include <string>

namespace eng {
class Engine;
namespace app {
class Application;
}
}  // namespace eng

namespace demo {

// The demo scene ("Demo"): shaded balls on real physics dropping onto tube lines, a title and a restart
// button. Setup creates the standard engine systems (physics steps on the fixed tick), registers the
// scene, routes the pointer to the input system and sets the application's teardown; returns the
// scene name.
std::string SetupDemo(eng::Engine& engine, eng::app::Application& app);
// Releases what SetupDemo made; the application's teardown calls it. Call it yourself when you replace
// that teardown.
void TeardownDemo(eng::Engine& engine);

}  // namespace demo
