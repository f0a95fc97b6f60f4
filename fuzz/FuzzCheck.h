#pragma once
// What the fuzz targets share: a check that ends the run as a finding when a property of the
// code under test does not hold (a crash, which libFuzzer keeps the input of).

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace thumpyard::fuzz {

inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s does not hold\n", property);
    std::abort();
}

inline bool IsOneLine(std::string_view message) { return message.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace thumpyard::fuzz
