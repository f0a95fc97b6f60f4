#pragma once
// The one builder of the screens' widget tables, and the binding of a panel's fields to the
// widgets by id. Every fault of a table (a style, parent, action or id that is not there, an
// id used twice) is a LayoutError naming the screen and the widget, raised while the scene is
// assembled: a screen never comes up half built or with a button that does nothing.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "screens/layout/Actions.h"
#include "screens/layout/Widget.h"

namespace engine {
class Font;
class Scene;
}  // namespace engine

namespace thumpyard::layout {

class LayoutError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What every table is built with: where, in which font, and the buttons' actions.
struct LayoutContext {
    engine::Scene& scene;
    std::shared_ptr<engine::Font> font;
    const Actions& actions;
};

// What the records without a parent are placed in.
enum class Frame {
    Plain,   // the root's rect, whatever it is (a skin card's strip)
    // A whole screen: records anchored at a corner or on the left or right side, and those that
    // fill the screen or its width, are placed in the window; the others (the title, the
    // menu's column, a centred card) on the stage, the 1920x1080 reference screen centred in
    // the window, so that a window taller than 16:9 keeps them together in its middle. Each
    // such record gets a stage of its own, which keeps the table's drawing order.
    Screen,
};

// The built widgets of one screen (or of one skin card), by id, under the screen's root.
class Widgets {
public:
    Widgets(std::string screen, engine::Object& root, Frame frame = Frame::Plain)
        : screen(std::move(screen)), root(&root), frame(frame) {}

    const std::string& Screen() const { return screen; }
    engine::Object& Root() const { return *root; }
    Frame Framing() const { return frame; }
    void Add(std::string_view id, engine::Object& object);
    // Null when no widget has the id.
    engine::Object* Find(std::string_view id) const;
    engine::Object& Object(std::string_view id) const;
    // The widget itself (T = engine::Object) or its component of type T.
    template <class T>
    T& Get(std::string_view id) const;

    [[noreturn]] void Fail(std::string_view id, const std::string& problem) const;

private:
    std::string screen;
    engine::Object* root;
    Frame frame;
    std::map<std::string, engine::Object*, std::less<>> byId;
};

// Builds `table` in order under `widgets`' root (records without a parent) or under earlier
// widgets, and adds each widget to `widgets` by its id.
void Build(const LayoutContext& context, Widgets& widgets, std::span<const Widget> table);

// One field of `Owner` (a panel, a skin card) bound to the widget of an id, or to its
// component of the field's type.
template <class Owner>
class FieldBinding {
public:
    template <class T, class Base>
    FieldBinding(std::string_view id, T* Base::*field)
        : bind([id, field](Owner& owner, const Widgets& widgets) { owner.*field = &widgets.Get<T>(id); }) {}

    void operator()(Owner& owner, const Widgets& widgets) const { bind(owner, widgets); }

private:
    std::function<void(Owner&, const Widgets&)> bind;
};

template <class Owner>
void BindFields(Owner& owner, const Widgets& widgets,
                std::span<const FieldBinding<std::type_identity_t<Owner>>> fields) {
    for (const auto& field : fields) field(owner, widgets);
}

template <class T>
T& Widgets::Get(std::string_view id) const {
    engine::Object& object = Object(id);
    if constexpr (std::is_same_v<T, engine::Object>) {
        return object;
    } else {
        T* component = object.GetComponent<T>();
        if (!component) Fail(id, "no component of the type its field is bound to");
        return *component;
    }
}

}  // namespace thumpyard::layout
