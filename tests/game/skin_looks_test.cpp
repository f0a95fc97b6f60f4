#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "art/Art.h"
#include "app/SceneConfig.h"
#include "config/GameConfig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"

namespace thumpyard {
namespace {

std::string ConfigDir() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return std::string(env ? env : THUMPYARD_SOURCE_ASSETS) + "/config";
}

// The shapes `skin` itself draws in `slot`, or null when it leaves the slot to another skin.
const std::vector<engine::Shape>* OwnShapes(const engine::SkeletonData& data, std::string_view skin, std::string_view slot) {
    const engine::SkinData* s = data.FindSkin(skin);
    if (!s) return nullptr;
    const int index = data.SlotIndex(slot);
    for (const engine::SkinAttachment& a : s->attachments)
        if (a.slot == index) return &a.shapes;
    return nullptr;
}

// The game tints these two skins' hammers, so they keep the white default art; every other
// unlockable skin draws its own hammer in its real colours.
bool TakesTintedHammer(std::string_view skin) { return skin == "cowboy" || skin == "pirate"; }

class SkinLooks : public testing::Test {
protected:
    SkinLooks() { fighter.SetData(data); }

    std::shared_ptr<const engine::SkeletonData> data = art::FighterSkeleton();
    GameConfig config = LoadGameConfig(ConfigDir());
    engine::Scene scene;
    engine::SkeletonAnimation& fighter = scene.CreateObject("fighter").AddComponent<engine::SkeletonAnimation>();
};

TEST_F(SkinLooks, EverySkinDressesTheFighterInItsOwnParts) {
    ASSERT_FALSE(config.skins.empty());
    for (const SkinDefinition& def : config.skins) {
        const std::string& name = def.bodySkinName;
        SCOPED_TRACE(name);
        if (def.isDefaultSkin) {
            // The default look comes from the skeleton's own default skin, with nothing on the
            // head, also when another skin was worn before (a recycled bot, a player changing back).
            ASSERT_TRUE(fighter.SetSkin("viking"));
            ASSERT_TRUE(fighter.SetSkin(name)) << "the classic skin can be put on by its catalogue name";
            const engine::Slot* hat = fighter.FindSlot("hat");
            ASSERT_NE(hat, nullptr);
            EXPECT_EQ(hat->shapes, nullptr);
            continue;
        }
        ASSERT_TRUE(fighter.SetSkin(name)) << "every unlockable skin is drawn";
        const engine::Slot* hat = fighter.FindSlot("hat");
        ASSERT_NE(hat, nullptr);
        ASSERT_NE(hat->shapes, nullptr);
        EXPECT_FALSE(hat->shapes->empty());
        EXPECT_EQ(hat->shapes, OwnShapes(*data, name, "hat"));

        const bool ownHammer = !TakesTintedHammer(name);
        for (const char* slot : {"hammer_1_skin2", "h_hammer_2", "h_hand"}) {
            SCOPED_TRACE(slot);
            const engine::Slot* s = fighter.FindSlot(slot);
            ASSERT_NE(s, nullptr);
            ASSERT_NE(s->shapes, nullptr);
            const auto* defaults = OwnShapes(*data, engine::SkeletonData::DEFAULT_SKIN, slot);
            if (ownHammer) {
                EXPECT_NE(s->shapes, defaults);
                EXPECT_EQ(s->shapes, OwnShapes(*data, name, slot));
            } else {
                EXPECT_EQ(s->shapes, defaults) << "the game tints this skin's hammer, so it keeps the white art";
            }
        }
    }
}

TEST_F(SkinLooks, HammersKeepTheDefaultReach) {
    // The hit-box is tuned to the default hammer: no skin's head reaches further along the bone.
    const auto reach = [&](std::string_view skin) {
        float far = 0;
        for (const engine::Shape& s : *OwnShapes(*data, skin, "hammer_1_skin2")) {
            const engine::Rect b = s.Bounds();
            far = std::max(far, b.x + b.width);
        }
        return far;
    };
    const float expected = reach(engine::SkeletonData::DEFAULT_SKIN);
    for (const SkinDefinition& def : config.skins) {
        if (def.isDefaultSkin || TakesTintedHammer(def.bodySkinName)) continue;
        EXPECT_LE(reach(def.bodySkinName), expected + 0.15f) << def.bodySkinName;
    }
}

TEST_F(SkinLooks, HandsHoldTheHammerWhereTheDefaultHandsDo) {
    // The strike animates the hammer bone about the grip: a skin whose hands sat elsewhere
    // would swing a hammer it does not hold.
    const auto handCenters = [&](std::string_view skin) {
        std::vector<engine::Vector2> centers;
        for (const engine::Shape& s : *OwnShapes(*data, skin, "h_hand"))
            if (s.kind == engine::ShapeKind::Circle && s.size.x >= 0.2f) centers.push_back(s.center);
        return centers;
    };
    const std::vector<engine::Vector2> expected = handCenters(engine::SkeletonData::DEFAULT_SKIN);
    ASSERT_EQ(expected.size(), 2u);
    for (const SkinDefinition& def : config.skins) {
        if (def.isDefaultSkin || TakesTintedHammer(def.bodySkinName)) continue;
        EXPECT_EQ(handCenters(def.bodySkinName), expected) << def.bodySkinName;
    }
}

}  // namespace
}  // namespace thumpyard
