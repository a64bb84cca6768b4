#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

// A number field typed on its own keypad (there is no keyboard on a phone's debug overlay): each digit
// button appends its digit, the erase button takes the last character off.
class DebugLevelInput : public eng::Component {
public:
    static constexpr std::size_t MaxLength = 4;

    eng::Ref<eng::ui::Text> text;
    std::vector<eng::Ref<eng::ui::Button>> digitButtons;  // 0 to 9
    eng::Ref<eng::ui::Button> eraseButton;

    template <class B>
    static void Describe(B& b) {
        b.Field("text", &DebugLevelInput::text)
            .Field("digitButtons", &DebugLevelInput::digitButtons)
            .Field("eraseButton", &DebugLevelInput::eraseButton);
    }

    void OnCreate() override;

private:
    void Append(char c);
    void Erase();

    std::vector<eng::Subscription> _clicks;
};

}  // namespace game
