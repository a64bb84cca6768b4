#pragma once
#include "engine/core/Component.h"

namespace game {

class SessionData;

// A debug switch that puts smiles on balls or cups for captures; the debug overlay's smile buttons call
// the ones the scene has.
class SmileChanger : public eng::Component {
public:
    virtual void Init(SessionData&) {}
    virtual void SetSmile() = 0;
};

}  // namespace game
