#pragma once
// Messages quote outside text (a script's word, a config key, a stored value); written through
// this, such text cannot break the one line a message takes.

#include <string>
#include <string_view>

namespace engine {

// `text` with every control character (line breaks, tabs, escape, DEL) written as \xNN.
std::string OneLine(std::string_view text);

}  // namespace engine
