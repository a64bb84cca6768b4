/*
 * Wires keypad clicks to edits of the text, ignoring digits beyond MaxLength and erasing on empty
 * text.
 */
#include "game/ui/DebugLevelInput.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void DebugLevelInput::OnCreate() {
    // Indexes stop at 9 because '0' + i is a digit only that far; button 7 types '7'.
    for (std::size_t i = 0; i < digitButtons.size() && i < 10; ++i)
        if (auto* b = digitButtons[i].Get())
            _clicks.push_back(b->OnClick.Subscribe([this, i] { Append(static_cast<char>('0' + i)); }));
    if (auto* b = eraseButton.Get()) _clicks.push_back(b->OnClick.Subscribe([this] { Erase(); }));
}

void DebugLevelInput::Append(char c) {
    auto* t = text.Get();
    if (t && t->text.size() < MaxLength) t->text.push_back(c);
}

void DebugLevelInput::Erase() {
    auto* t = text.Get();
    if (t && !t->text.empty()) t->text.pop_back();
}

}  // namespace game
