/*
 * Starts a level with a chosen cup style in the store and checks that the finish cup placed in it
 * shares its body material with that style's template.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace {

// The finish of a level wears the selected cup style.
class FinishCupStyle : public game::test::LevelPlayScene {
protected:
    // Takes a placed cup or a template root alike, and gives null when there is no Holder/Body
    // child.
    const eng::gfx::Material* CupBodyMaterial(const eng::Entity& cup) {
        const eng::Entity* body = cup.FindChild("Holder/Body");
        return body ? body->GetComponent<eng::gfx::MeshRenderer>()->SharedMaterial() : nullptr;
    }
    const eng::gfx::Material* PlacedCupMaterial() {
        game::FinishCup* cup = Level().GetFinishTrigger()->GetFinishCup();
        return cup ? CupBodyMaterial(cup->GetEntity()) : nullptr;
    }
};

TEST_F(FinishCupStyle, TheSelectedStyleReplacesTheAuthoredCup) {
    const struct {
        int selected;
        const char* styleTemplate;
    } cases[] = {{0, "Finishes/Cup"}, {2, "Finishes/Cups/Cup2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styleTemplate);
        // The store is emptied for each row and filled before StartLevel, so the level starts with
        // this row's selection. Cup2State is 3 in both rows, which leaves CupsSelectedCup as the
        // only stored difference.
        store.DeleteAll();
        store.SetInt("Cup2State", 3);
        store.SetInt("CupsSelectedCup", c.selected);
        StartLevel(TwoLines);
        const eng::Entity* style = eng::Resources::LoadTemplate(c.styleTemplate);
        ASSERT_NE(style, nullptr);
        // Two null materials would compare equal, so this must hold before the pointers are
        // compared.
        ASSERT_NE(PlacedCupMaterial(), nullptr);
        EXPECT_EQ(PlacedCupMaterial(), CupBodyMaterial(*style));
        // The cup still counts balls and fills.
        EXPECT_NE(Level().GetFinishTrigger()->GetFinishCup()->GetEntity().FindChild("Trigger"), nullptr);
    }
}

}  // namespace
