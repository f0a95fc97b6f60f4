#pragma once
// Writes one JSON value, members and elements in the order they are given, into a text it
// keeps: the same characters nlohmann::json's dump() gives for the same value (numbers in
// their shortest round-trip form, integral doubles with ".0", non-finite ones as null, the
// same escapes), without building a json tree. The text keeps its capacity from line to line,
// so that once it has held the longest line, writing does not allocate.
//
// Commas come by themselves; nesting is at most MAX_DEPTH deep. Text that is not UTF-8 has
// each bad sequence written as U+FFFD.

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

class JsonWriter {
public:
    static constexpr int MAX_DEPTH = 8;

    // Empties the text (keeping its capacity).
    void Clear();
    const std::string& Text() const { return text_; }

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next member, inside an object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Number(double value);
    JsonWriter& Integer(int64_t value);
    JsonWriter& Unsigned(uint64_t value);
    JsonWriter& Bool(bool value);

    // A member: its key, then its value by type. Integers stay integers; a float is widened
    // to a double as the json library does.
    JsonWriter& Field(std::string_view key, std::string_view value) { return Key(key).String(value); }
    JsonWriter& Field(std::string_view key, const char* value) { return Key(key).String(value); }
    JsonWriter& Field(std::string_view key, const std::string& value) { return Key(key).String(value); }
    JsonWriter& Field(std::string_view key, double value) { return Key(key).Number(value); }
    JsonWriter& Field(std::string_view key, float value) { return Key(key).Number(value); }
    JsonWriter& Field(std::string_view key, bool value) { return Key(key).Bool(value); }
    template <std::signed_integral T>
    JsonWriter& Field(std::string_view key, T value) {
        return Key(key).Integer(value);
    }
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    JsonWriter& Field(std::string_view key, T value) {
        return Key(key).Unsigned(value);
    }

private:
    // A comma before every value but the first of its object or array; none after a key.
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Escaped(std::string_view value);

    std::string text_;
    std::array<bool, MAX_DEPTH> hasValue_{};  // per open level: a value was written in it
    int depth_ = 0;
    bool afterKey_ = false;
};

}  // namespace engine::sdk
