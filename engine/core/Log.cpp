/*
 * Filters log lines by level and passes them to the installed sink or, without one, to stderr.
 * Info, Warning and Error all end in Write, which reads a sink and a threshold shared by the whole
 * process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::Log {

namespace {
// Built on first use, so logging also works while other files' globals are still being
// initialised.
std::function<void(LogLevel, std::string_view)>& Sink() {
    static std::function<void(LogLevel, std::string_view)> sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Write(LogLevel level, std::string_view message) {
    // Relies on LogLevel being declared from least to most severe.
    if (level < MinimumLevel()) return;
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "thumpyard [%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

std::function<void(LogLevel, std::string_view)> SetSink(std::function<void(LogLevel, std::string_view)> sink) {
    auto previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

}  // namespace engine::Log
