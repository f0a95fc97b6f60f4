#pragma once
// Text assets by name, e.g. "nickNames" for <assets>/text/nickNames.txt.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    TextResources() = delete;

    // The whole file, or nullopt (with a warning in the log) when it cannot be read. A name is
    // letters, digits, '_' and '-' only; anything else is refused, so that a name can never
    // reach a file outside the text folder.
    static std::optional<std::string> Load(std::string_view name);
};

}  // namespace engine
