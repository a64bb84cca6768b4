#include "app/DemoScene.h"
#include "engine/app/Application.h"

int main(int argc, char** argv) { return eng::app::Application::Main(argc, argv, demo::SetupDemo); }
