#include "app/DemoScene.h"
#include "engine/app/Application.h"
#include "app/GameStartup.h"

int main(int argc, char** argv) {
    return eng::app::Application::Main(argc, argv, [](eng::Engine& engine, eng::app::Application& app) {
        return app.GetOptions().demo ? demo::SetupDemo(engine, app) : game::GameStartup::Setup(engine, app);
    });
}
