#pragma once
// The table-driven tests name every case: gtest prints a case by its name (not its bytes) and
// uses the name as the test's suffix.

#include <concepts>
#include <ostream>
#include <string>

namespace thumpyard::test {
namespace {  // beside the test files' own cases, where gtest looks for PrintTo

template <class Case>
    requires requires(const Case& c) {
        { c.name } -> std::convertible_to<const char*>;
    }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace
}  // namespace thumpyard::test
