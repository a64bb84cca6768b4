/*
 * Registers the components with the global type registry, then either hands the whole command line
 * to the content check or passes it to the application, whose setup callback builds the demo or
 * the real game.
 */
#include <string_view>

#include "app/ComponentRegistration.h"
#include "app/DemoScene.h"
#include "app/GameCommandLine.h"
#include "app/GameStartup.h"
#include "app/ValidateContentCommand.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/TypeRegistry.h"

int main(int argc, char** argv) {
    // Comes before the branch below, so both the content check and the game find the types
    // registered.
    game::RegisterAllComponents(eng::TypeRegistry::Global());
    if (argc >= 2 && std::string_view(argv[1]) == "--validate-content") return game::ValidateContentCommand(argc, argv);
    game::GameOptions options;
    eng::app::CommandLine commandLine(game::ProgramName);
    game::AddGameOptions(commandLine, options);
    return eng::app::Application::Main(argc, argv, commandLine, game::WindowTitle,
                                       [&options](eng::Engine& engine, eng::app::Application& app) {
                                           return options.demo ? demo::SetupDemo(engine, app)
                                                               : game::GameStartup::Setup(engine, app, options);
                                       });
}
