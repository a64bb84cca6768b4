#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Text;
}

namespace game {

// Shows the localized string of a key, with up to two values substituted, in the text on its object.
class LocalizedText : public eng::Component {
public:
    static constexpr const char* MissingKeyText = "KEY IS MISSING";

    std::string key;

    template <class B>
    static void Describe(B& b) {
        b.Field("key", &LocalizedText::key);
    }

    // These only store: the text changes at the next refresh.
    void SetKey(std::string value) { key = std::move(value); }
    void SetVal1(std::string value) { _val1 = std::move(value); }
    void SetVal2(std::string value) { _val2 = std::move(value); }
    void SetKeyAndRefresh(std::string value) {
        SetKey(std::move(value));
        RefreshView();
    }
    void RefreshView();

    void OnCreate() override { FindText(); }
    void Start() override { RefreshView(); }

protected:
    virtual void Show(eng::ui::Text& text, std::string value);

private:
    void FindText();

    eng::Ref<eng::ui::Text> _text;
    std::optional<std::string> _val1;
    std::optional<std::string> _val2;
};

// The rich-text twin: markup in the string is kept and the layout is rebuilt at once.
class LocalizedRichText : public LocalizedText {
protected:
    void Show(eng::ui::Text& text, std::string value) override;
};

}  // namespace game
