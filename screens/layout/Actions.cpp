/*
 * Looks a name up in its own table first and then in the outer ones, so an inner binding hides an
 * outer one.
 */
#include "screens/layout/Actions.h"

#include <utility>

namespace thumpyard::layout {

Actions& Actions::Bind(std::string name, Action action) {
    // Binding a name again replaces its earlier action.
    actions.insert_or_assign(std::move(name), std::move(action));
    return *this;
}

const Actions::Action* Actions::Find(std::string_view name) const {
    if (const auto it = actions.find(name); it != actions.end()) return &it->second;
    return outer ? outer->Find(name) : nullptr;
}

}  // namespace thumpyard::layout
