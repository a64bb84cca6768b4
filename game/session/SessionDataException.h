#pragma once
#include <stdexcept>
#include <string>

namespace game {

// A programming error in the use of the session (for example a chunk query before the level is set).
class SessionDataException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace game
