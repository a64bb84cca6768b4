#pragma once
#include "engine/core/Component.h"

namespace game {

class ChunkedLevel;
class SessionData;

// Watches the line budget: when it reaches 0 during drawing, the current chunk's latch is removed and
// the game manager lets the balls fall. The counter display is added with the line drawing.
class CountLinesController : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Init(SessionData& sessionData, ChunkedLevel& level);

private:
    void OnLineReduced(int linesLeft);

    SessionData* _sessionData = nullptr;
};

}  // namespace game
