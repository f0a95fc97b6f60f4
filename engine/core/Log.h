#pragma once
// The engine's log. Lines go to stderr (so that --report keeps stdout clean) and to an
// optional sink that tests can read.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Replaces where lines go; an empty function restores stderr. Returns the previous sink.
std::function<void(LogLevel, std::string_view)> SetSink(std::function<void(LogLevel, std::string_view)> sink);
// Lines below this level are dropped (the headless runner keeps only warnings and errors).
void SetMinimumLevel(LogLevel level);
}  // namespace Log

}  // namespace engine
