#pragma once
// A UI scene with an event system, driven through Input the way a back end drives it: each
// frame begins the input frame, feeds this frame's pointer, key and text changes, then steps
// the scene and ends the frame. Pointers are named by their Input id: Input::MOUSE_POINTER_ID
// for the mouse's left button, 0.. for fingers.

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

inline constexpr int MOUSE = engine::Input::MOUSE_POINTER_ID;

class EventFixture : public UIFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    template <class Feed>
    void Frame(Feed&& feed) {
        scene.input.BeginFrame();
        feed(scene.input);
        scene.Step(FRAME);
        scene.EndFrame();
    }
    void Frame() {
        Frame([](engine::Input&) {});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // The window size the canvas lays out for (the render system's viewport).
    void SetViewport(int width, int height) {
        render.SetViewportSize(width, height);
        canvas.MatchRenderViewport();
    }
    // Window pixel of a canvas point.
    engine::Vector2 Pixel(engine::Vector2 canvasPoint) const { return canvas.CanvasToPixel(canvasPoint); }
    // Window pixel of the centre of a rect as laid out.
    engine::Vector2 PixelOf(const engine::RectTransform& rect) const {
        const engine::Rect r = rect.WorldRect();
        return Pixel({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }

    static void SetPointer(engine::Input& input, int pointer, engine::Vector2 pixel, bool held) {
        if (pointer == MOUSE) {
            input.SetMousePosition(pixel);
            input.SetMouseButton(engine::MouseButton::Left, held);
        } else {
            input.SetTouch(pointer, pixel, held);
        }
    }
    void Down(int pointer, engine::Vector2 pixel) {
        Frame([&](engine::Input& in) { SetPointer(in, pointer, pixel, true); });
    }
    void Move(int pointer, engine::Vector2 pixel) { Down(pointer, pixel); }
    void Up(int pointer, engine::Vector2 pixel) {
        Frame([&](engine::Input& in) { SetPointer(in, pointer, pixel, false); });
    }
    void Tap(int pointer, engine::Vector2 pixel) {
        Down(pointer, pixel);
        Up(pointer, pixel);
    }
    // Down at `from`, `steps` frames of equal moves to `to`, up there in the next frame.
    void Drag(int pointer, engine::Vector2 from, engine::Vector2 to, int steps) {
        Down(pointer, from);
        for (int i = 1; i <= steps; ++i)
            Move(pointer, engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Up(pointer, to);
    }

    // A rect under `parent` at `position` from its parent's centre, with a raycast target.
    engine::RectTransform& AddTarget(engine::Object& parent, engine::Vector2 size, engine::Vector2 position = {}) {
        engine::Image& image = AddImage(parent, size, engine::Color::White());
        auto& rect = *image.GetComponent<engine::RectTransform>();
        rect.anchoredPosition = position;
        return rect;
    }
    engine::Button& AddButton(engine::Object& parent, engine::Vector2 size, engine::Vector2 position = {}) {
        return AddTarget(parent, size, position).GetObject().AddComponent<engine::Button>();
    }

    engine::EventSystem& events = scene.AddSystem<engine::EventSystem>(scene);
};

using Journal = std::vector<std::string>;

// Writes the press events it receives into a journal as "label:event".
class PressLog : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    PressLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnPointerDown(engine::PointerEventData&) override { journal_.push_back(label_ + ":down"); }
    void OnPointerUp(engine::PointerEventData&) override { journal_.push_back(label_ + ":up"); }
    void OnPointerClick(engine::PointerEventData&) override { journal_.push_back(label_ + ":click"); }

private:
    Journal& journal_;
    std::string label_;
};

// Writes the drag events it receives into a journal as "label:event", and keeps the last data.
class DragLog : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    DragLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnBeginDrag(engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Note("end", d); }

    engine::PointerEventData last;

private:
    void Note(const char* event, const engine::PointerEventData& d) {
        journal_.push_back(label_ + ":" + event);
        last = d;
    }
    Journal& journal_;
    std::string label_;
};

// How often each entry appears in a journal.
inline int Count(const Journal& journal, const std::string& entry) {
    int n = 0;
    for (const auto& e : journal) n += e == entry;
    return n;
}
