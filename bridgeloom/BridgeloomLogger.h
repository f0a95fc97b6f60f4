#pragma once
// The layer's log forms on the engine's log: "Bridgeloom -> {0}" and, with a label,
// "Bridgeloom - {0} -> {1}". Formats take {0}, {1} ... placeholders. Errors are written as
// errors with or without a label, so that a failing service is seen even where the log keeps
// only warnings and errors.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kettlebird::Bridgeloom {

class BridgeloomLogger {
public:
    BridgeloomLogger() = delete;

    static void Log(std::string_view message);
    static void LogFormat(std::string_view format, std::initializer_list<std::string_view> args);
    static void Log(std::string_view label, std::string_view message);
    static void LogFormat(std::string_view label, std::string_view format,
                          std::initializer_list<std::string_view> args);
    static void LogError(std::string_view message);
    static void LogErrorFormat(std::string_view format, std::initializer_list<std::string_view> args);
    static void LogError(std::string_view label, std::string_view message);
    static void LogErrorFormat(std::string_view label, std::string_view format,
                               std::initializer_list<std::string_view> args);

    // `format` with each {n} replaced by the n-th argument; unknown placeholders stay as they are.
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);
    static std::string Line(std::string_view message);
    static std::string Line(std::string_view label, std::string_view message);
};

}  // namespace Kettlebird::Bridgeloom
