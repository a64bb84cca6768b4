#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Text;
}

namespace game {

class SessionData;

// For testers: the name of the current chunk's object, kept up to date as the attempt moves on.
class ChunkNameDisplayer : public eng::Component {
public:
    eng::Ref<eng::ui::Text> levelName;

    template <class B>
    static void Describe(B& b) {
        b.Field("levelName", &ChunkNameDisplayer::levelName);
    }

    void Init(SessionData& sessionData);
    void Refresh();

private:
    SessionData* _sessionData = nullptr;
    eng::Subscription _chunkIndexChanged;
};

}  // namespace game
