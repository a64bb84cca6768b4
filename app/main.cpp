#include "app/ComponentRegistration.h"
#include "app/DemoScene.h"
#include "engine/app/Application.h"
#include "app/GameStartup.h"
#include "app/ValidateContentCommand.h"
#include "engine/core/TypeRegistry.h"

#include <string_view>

int main(int argc, char** argv) {
    game::RegisterAllComponents(eng::TypeRegistry::Global());
    if (argc >= 2 && std::string_view(argv[1]) == "--validate-content") return game::ValidateContentCommand(argc, argv);
    return eng::app::Application::Main(argc, argv, [](eng::Engine& engine, eng::app::Application& app) {
        return app.GetOptions().demo ? demo::SetupDemo(engine, app) : game::GameStartup::Setup(engine, app);
    });
}
