/*
 * Checks the world size and placement of text labels against the font's own measurements. The
 * fixture loads a font and AddLabel places a label with known size values, so the tests can turn
 * pixels into world units by hand. They then change text, anchor, rotation and outline on a live
 * label and ask for its bounds again, which must follow each change.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {
class TextMeshTest : public RenderFixture {
protected:
    // The expected corners below build on the position (2, 1), and the expected widths on font
    // size 25 and 0.02 world units per pixel. Changing these values means changing those numbers
    // too.
    TextMesh& AddLabel(const char* text, Vector3 scale = {1, 1, 1}) {
        Object& o = scene.CreateObject("label");
        o.transform.SetLocalPosition({2, 1, 0});
        o.transform.SetLocalScale(scale);
        auto& label = o.AddComponent<TextMesh>();
        label.font = font;
        label.text = text;
        label.fontSize = 25;
        label.characterSize = 0.02f;
        return label;
    }
    // Loaded anew for each test, since the fixture is built per test. Loading can fail, so the
    // tests assert the pointer before using it.
    std::shared_ptr<Font> font = Font::Load();
};
}  // namespace

TEST_F(TextMeshTest, WorldWidthIsMeasuredPixelsTimesCharacterSizeAndScale) {
    ASSERT_TRUE(font);
    const float pixels = font->MeasureWidth("Bruiser", 25, FontStyle::Normal);
    for (const float scale : {1.0f, 2.5f}) {
        TextMesh& label = AddLabel("Bruiser", {scale, scale, 1});
        EXPECT_FLOAT_EQ(label.WorldWidth(), pixels * 0.02f * scale);
        // The width was already read for the shorter text, so a measurement kept from then would
        // fail here.
        label.text = "Bruiser the Great";
        EXPECT_GT(label.WorldWidth(), pixels * 0.02f * scale) << "a changed text is measured again";
    }
}

TEST_F(TextMeshTest, BoundsSitOnTheAnchorAndStayUprightUnlessFollowingRotation) {
    ASSERT_TRUE(font);
    TextMesh& label = AddLabel("Name");
    // Taken before any anchor or rotation is set, these serve as the expected size for every case
    // that follows.
    const float width = label.WorldWidth(), height = label.WorldHeight();
    const struct {
        TextAnchor anchor;
        Vector2 lowerLeft;
    } cases[] = {
        {TextAnchor::MiddleCenter, {2 - width / 2, 1 - height / 2}},
        {TextAnchor::LowerCenter, {2 - width / 2, 1}},
        {TextAnchor::MiddleLeft, {2, 1 - height / 2}},
    };
    for (const auto& c : cases) {
        label.anchor = c.anchor;
        const Rect b = label.WorldBounds();
        EXPECT_NEAR(b.x, c.lowerLeft.x, 1e-4f);
        EXPECT_NEAR(b.y, c.lowerLeft.y, 1e-4f);
        EXPECT_NEAR(b.width, width, 1e-4f);
        EXPECT_NEAR(b.height, height, 1e-4f);
    }
    label.anchor = TextAnchor::MiddleCenter;
    label.GetTransform().SetLocalRotation(90);
    EXPECT_NEAR(label.WorldBounds().width, width, 1e-4f) << "the label does not turn with its object";
    label.followRotation = true;
    EXPECT_NEAR(label.WorldBounds().width, height, 1e-4f);
    EXPECT_NEAR(label.WorldBounds().height, width, 1e-4f);
    // Two pixels of outline at 0.02 units each add 0.04 per end, 0.08 in all. The label is still
    // turned by 90 degrees, so its text length is the height of the bounds.
    label.outlineWidth = 2;
    EXPECT_NEAR(label.WorldBounds().height, width + 2 * 2 * 0.02f, 1e-4f) << "outline on both ends";
}
