#include "engine/app/Application.h"
#include "game/core/GameStartup.h"

int main(int argc, char** argv) {
    return eng::app::Application::Main(argc, argv, game::GameStartup::Setup);
}
