#include "EventFixture.h"
#include "UIFixture.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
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

// The widgets in use (a held stick being moved, a strip being dragged, a name being typed)
// cost no heap memory once warm: the frames of a gesture are steady frames.
class WidgetFrames : public EventFixture {};

TEST_F(WidgetFrames, GesturesAndEditingDoNotAllocateOnceWarm) {
    const auto font = Font::Load();
    ASSERT_TRUE(font);
    // A stick in the lower left, a strip of three pages above it, a name field on the right.
    RectTransform& zone = AddTarget(root, {600, 400}, {-600, -300});
    auto& stick = zone.GetObject().AddComponent<Joystick>();
    RectTransform& base = AddTarget(zone.GetObject(), {200, 200});
    stick.background = &base;
    stick.handle = &AddTarget(base.GetObject(), {80, 80});
    RectTransform& viewport = AddTarget(root, {800, 300}, {0, 300});
    auto& strip = viewport.GetObject().AddComponent<HorizontalScrollSnap>();
    RectTransform& content = AddRect(viewport.GetObject(), {800, 300});
    for (int i = 0; i < 3; ++i) AddTarget(content.GetObject(), {700, 280});
    strip.content = &content;
    RectTransform& fieldRect = AddTarget(root, {500, 90}, {600, -300});
    auto& field = fieldRect.GetObject().AddComponent<InputField>();
    auto& text = AddRect(fieldRect.GetObject(), {480, 80}).GetObject().AddComponent<Text>();
    text.font = font;
    field.textComponent = &text;
    field.SetText("Rumble Rex");

    auto target = HeadlessTarget::Create(192, 108);
    ASSERT_TRUE(target);
    SetViewport(192, 108);  // the pointers' pixels are the drawn frame's
    auto frame = [&](auto feed) {
        Frame(feed);
        render.Render(target->GetPainter());
    };
    const Vector2 stickAt = PixelOf(zone), stripAt = PixelOf(viewport), fieldAt = PixelOf(fieldRect);
    auto gestures = [&](int step) {
        const float wobble = static_cast<float>(step % 7) * 3.0f;
        frame([&](Input& in) {
            in.SetTouch(0, stickAt + Vector2{wobble, -wobble}, true);
            in.SetTouch(1, stripAt + Vector2{-wobble * 4.0f, 0}, true);
            in.AppendText("a");
        });
        // Typed and erased again: the text keeps its length, so no string has to grow.
        frame([&](Input& in) { in.SetKey(Key::Backspace, true); });
        frame([&](Input& in) { in.SetKey(Key::Backspace, false); });
    };
    gestures(0);          // the fingers go down (a press outside a field takes the focus away)
    Tap(MOUSE, fieldAt);  // then the field takes the focus and edits
    for (int step = 1; step < 40; ++step) gestures(step);  // buffers grow to their working sizes
    ASSERT_TRUE(stick.IsHeld());
    ASSERT_TRUE(strip.IsDragging());
    ASSERT_TRUE(field.IsEditing());
    const long allocations = CountAllocations([&] {
        for (int step = 40; step < 60; ++step) gestures(step);
    });
    EXPECT_EQ(allocations, 0);
}
