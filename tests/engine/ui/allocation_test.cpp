#include "UIFixture.h"
#include "engine/ui/Text.h"
#include "support/HeapCounter.h"

using namespace engine;

TEST_F(UIFixture, DrawingAWarmCanvasDoesNotAllocate) {
    auto target = HeadlessTarget::Create(192, 108);
    ASSERT_TRUE(target);
    const auto font = Font::Load();
    ASSERT_TRUE(font);
    render.SetViewportSize(192, 108);
    const FillMethod methods[] = {FillMethod::Radial360, FillMethod::Horizontal};
    for (int i = 0; i < 6; ++i) {
        Image& image = AddImage(root, {200, 120}, {1, 0.5f, 0, 1});
        image.GetComponent<RectTransform>()->anchoredPosition = {-600.0f + 240.0f * static_cast<float>(i), 0};
        image.cornerRadius = 20.0f;
        image.fillMethod = methods[i % 2];
        image.fillAmount = 0.2f * static_cast<float>(i);
        auto& label = AddRect(image.GetObject(), {200, 40}).GetObject().AddComponent<Text>();
        label.font = font;
        label.text = "Player " + std::to_string(i);
        label.outlineColor = Color::Black();
        label.outlineWidth = 3.0f;
    }
    Image& badge = AddImage(root, {300, 300}, Color::White());
    badge.shapes.push_back(Shape::Polygon({{0, 0}, {1, 0}, {0.5f, 1}}, Color::White()));
    badge.GetComponent<RectTransform>()->localRotation = 15.0f;

    for (int warmUp = 0; warmUp < 2; ++warmUp) render.Render(target->GetPainter());
    const long allocations = CountAllocations([&] { render.Render(target->GetPainter()); });
    EXPECT_EQ(allocations, 0);
}
