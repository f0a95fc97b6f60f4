#pragma once
// What the screens' buttons do, by name. The screens know the names only; the table that
// maps them to the game's operations is handed in from above when the scene is assembled.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace thumpyard::layout {

class Actions {
public:
    using Action = std::function<void()>;

    Actions() = default;
    // A table of its own in front of `outer`: a name it lacks is looked up there.
    explicit Actions(const Actions* outer) : outer(outer) {}

    Actions& Bind(std::string name, Action action);
    // Null when neither this table nor the ones behind it bind `name`.
    const Action* Find(std::string_view name) const;

private:
    std::map<std::string, Action, std::less<>> actions;
    const Actions* outer = nullptr;
};

}  // namespace thumpyard::layout
