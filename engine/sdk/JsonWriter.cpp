/*
 * Builds JSON text by appending to one string as the calls come in. Keys and values first pass
 * through BeforeValue, which places commas from a small stack of flags, one per open level, and a
 * flag telling that a key was just written. Strings are checked as UTF-8 and escaped on the way
 * in. The caller owes the right order: a key, then its value, and an end for each begin.
 */
#include "engine/sdk/JsonWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/detail/conversions/to_chars.hpp>

namespace engine::sdk {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
constexpr char HEX[] = "0123456789abcdef";

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t SequenceLength(std::string_view s) {
    // Plain char may be signed, which would make a lead such as 0xC2 negative and fail the range
    // tests below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte under 0xA0 would encode a value below U+0800, which fits in two
        // bytes.
        if (lead == 0xE0) low = 0xA0;
        // 0xED 0xA0 would begin U+D800, the first surrogate.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test must come first, since byte(1) may lie past the end of a cut sequence.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

void JsonWriter::Clear() {
    text_.clear();
    depth_ = 0;
    afterKey_ = false;
}

void JsonWriter::BeforeValue() {
    // In {"a":1,"b":2} the comma comes with key b: key a marks the level as used, the 1 only
    // clears afterKey_, and b finds the mark set.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ == 0) return;
    bool& has = hasValue_[static_cast<size_t>(depth_ - 1)];
    if (has) text_ += ',';
    has = true;
}

void JsonWriter::Open(char bracket) {
    // Runs before the new level is pushed, so that the comma goes by the enclosing level's flag.
    BeforeValue();
    text_ += bracket;
    // Deeper than the writer goes: the text stays well formed, only the commas of the
    // innermost levels are shared.
    if (depth_ < MAX_DEPTH) hasValue_[static_cast<size_t>(depth_++)] = false;
}

void JsonWriter::Close(char bracket) {
    if (depth_ > 0) --depth_;
    text_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    Escaped(key);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    Escaped(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        text_ += "null";
        return *this;
    }
    // The json library's own shortest form, so that the digits are the very same.
    std::array<char, 64> digits;
    // The library's function takes finite values only, hence the test above, and writes no
    // terminator, so the length comes from the returned end.
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    text_.append(digits.data(), static_cast<size_t>(end - digits.data()));
    return *this;
}

JsonWriter& JsonWriter::Integer(int64_t value) {
    BeforeValue();
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    std::array<char, 24> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text_.append(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
    return *this;
}

JsonWriter& JsonWriter::Unsigned(uint64_t value) {
    BeforeValue();
    std::array<char, 24> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text_.append(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

void JsonWriter::Escaped(std::string_view value) {
    text_ += '"';
    for (size_t at = 0; at < value.size();) {
        const size_t length = SequenceLength(value.substr(at));
        if (length == 0) {
            text_ += REPLACEMENT;
            // Only one byte is passed over, so a good character after it survives: C3 28 becomes
            // U+FFFD and '('.
            ++at;
            continue;
        }
        if (length > 1) {
            text_.append(value, at, length);
            at += length;
            continue;
        }
        const char c = value[at++];
        switch (c) {
            case '\b': text_ += "\\b"; break;
            case '\t': text_ += "\\t"; break;
            case '\n': text_ += "\\n"; break;
            case '\f': text_ += "\\f"; break;
            case '\r': text_ += "\\r"; break;
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            default:
                if (static_cast<unsigned char>(c) <= 0x1F) {
                    text_ += "\\u00";
                    text_ += HEX[(c >> 4) & 0xF];
                    text_ += HEX[c & 0xF];
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
}

}  // namespace engine::sdk
