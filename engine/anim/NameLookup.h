#pragma once
// Finding the named parts of hand-built animation data.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Index of the first item called `name`, or -1.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// For data built in code a missing name is a bug: fail at start-up, naming it.
[[noreturn]] inline void ThrowMissingName(std::string_view owner, std::string_view what, std::string_view name) {
    throw std::invalid_argument(std::string(owner) + ": no " + std::string(what) + " named '" + std::string(name) +
                                "'");
}

}  // namespace engine
