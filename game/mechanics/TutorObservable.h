#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// A tutorial that another one can wait for: it calls the listener once the player did what it shows.
class TutorObservable : public eng::Component {
public:
    virtual void SetOnCompleteListener(std::function<void()> listener) = 0;
};

}  // namespace game
