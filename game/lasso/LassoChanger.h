#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Entity;
}

namespace game {

class ILassoGameController;
class LassoPhaseListener;
class SessionData;

// Creates the lasso machinery of an attempt that starts in the lasso phase.
class LassoChanger : public eng::Component {
public:
    eng::Ref<eng::Entity> lassoTemplate;
    eng::Ref<eng::Entity> lassoDrawObject;

    template <class B>
    static void Describe(B& b) {
        b.Field("lassoTemplate", &LassoChanger::lassoTemplate).Field("lassoDrawObject", &LassoChanger::lassoDrawObject);
    }

    void Init(SessionData& sessionData, LassoPhaseListener& listener);
    // Instantiates the lasso template; none when the template carries no controller.
    ILassoGameController* CreateLassoGameController();
    eng::Entity* LassoDrawObject() const { return lassoDrawObject.Get(); }

private:
    SessionData* _sessionData = nullptr;
    LassoPhaseListener* _lassoPhaseListener = nullptr;
};

}  // namespace game
