/*
 * Builds the layer's log lines and hands them to the engine's log as information or errors. The
 * Format variants fill in their text first and pass it to the plain ones, which add the prefix
 * through Line. Line inserts the finished message as an argument, and arguments are not scanned
 * again, so braces inside a message come out unchanged.
 */
#include "bridgeloom/BridgeloomLogger.h"

#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom {

// Replaces {n} with argument n, counted from 0, and copies everything else as it stands. With the
// arguments "a" and "b", "{1}-{0} {7} {x}" becomes "b-a {7} {x}".
std::string BridgeloomLogger::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        const std::string_view digits =
            close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
        // The limit of three digits also keeps std::stoul below from ever overflowing.
        const bool placeholder =
            !digits.empty() && digits.size() < 4 && digits.find_first_not_of("0123456789") == std::string_view::npos;
        // args.size() serves as "no such argument", so ordinary characters and indexes out of
        // range take the same copying branch.
        const size_t n = placeholder ? std::stoul(std::string(digits)) : args.size();
        if (n < args.size()) {
            out.append(*(args.begin() + n));
            // The loop's own increment then steps past the closing brace.
            i = close;
        } else {
            // Copies one character only, so the scan resumes right after an unmatched brace:
            // "{{0}" with "x" gives "{x".
            out += format[i];
        }
    }
    return out;
}

std::string BridgeloomLogger::Line(std::string_view message) { return Format("Bridgeloom -> {0}", {message}); }

std::string BridgeloomLogger::Line(std::string_view label, std::string_view message) {
    return Format("Bridgeloom - {0} -> {1}", {label, message});
}

void BridgeloomLogger::Log(std::string_view message) { engine::Log::Info(Line(message)); }

void BridgeloomLogger::LogFormat(std::string_view format, std::initializer_list<std::string_view> args) {
    Log(Format(format, args));
}

void BridgeloomLogger::Log(std::string_view label, std::string_view message) {
    engine::Log::Info(Line(label, message));
}

void BridgeloomLogger::LogFormat(std::string_view label, std::string_view format,
                                 std::initializer_list<std::string_view> args) {
    Log(label, Format(format, args));
}

void BridgeloomLogger::LogError(std::string_view message) { engine::Log::Error(Line(message)); }

void BridgeloomLogger::LogErrorFormat(std::string_view format, std::initializer_list<std::string_view> args) {
    LogError(Format(format, args));
}

void BridgeloomLogger::LogError(std::string_view label, std::string_view message) {
    engine::Log::Error(Line(label, message));
}

void BridgeloomLogger::LogErrorFormat(std::string_view label, std::string_view format,
                                      std::initializer_list<std::string_view> args) {
    LogError(label, Format(format, args));
}

}  // namespace Kettlebird::Bridgeloom
