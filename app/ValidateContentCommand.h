#pragma once

namespace game {

// `lassodrop --validate-content [--content-dir DIR]`: prints every content problem and the component
// coverage table; exits 0 when there is none, 1 otherwise, 2 on bad arguments.
int ValidateContentCommand(int argc, char** argv);

}  // namespace game
