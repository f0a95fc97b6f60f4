/*
 * Reads a JSON config and hands out its values with checks on type and range, reporting failures
 * as a ConfigError that names the config and, where known, the key. Load reads the text and parses
 * it; while parsing, a callback tracks the current key path for error messages. Afterwards values
 * are reached through Nodes, each of which carries the path that led to it. The typed getters
 * check before they convert, and Fail throws, so the code after a failed check does not run.
 */
#include "engine/platform/ConfigFile.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/OneLine.h"

namespace engine {

namespace {

// Far more than any config of the game; a device or a runaway file is refused before it is read.
constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

// Where the parser stands as a key path ("fighters.sprintCooldown", "skins[3].name"), so that
// an error met in the middle of the text names the key it belongs to.
class ParsePosition {
public:
    using Event = nlohmann::json::parse_event_t;

    // Fed by the parser callback. For {"skins":[{"name":1},{"name": the first inner object ends by
    // popping its level and moving the list to index 1, so the path then reads "skins[1].name".
    void Step(Event event, const nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start: levels_.push_back({false, {}, 0}); break;
            case Event::array_start: levels_.push_back({true, {}, 0}); break;
            case Event::key: levels_.back().key = parsed.get<std::string>(); break;
            case Event::object_end:
            case Event::array_end:
                // The level goes first, because the finished object or list is itself a value of
                // the level around it.
                levels_.pop_back();
                ValueDone();
                break;
            case Event::value: ValueDone(); break;
        }
    }

    // An object level between keys adds nothing, so an error there is placed at the enclosing
    // object.
    std::string Path() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.isList) path += "[" + std::to_string(level.index) + "]";
            else if (!level.key.empty()) path += (path.empty() ? "" : ".") + level.key;
        }
        return path;
    }

private:
    // One object or list that has been opened and not yet closed.
    struct Level {
        bool isList;
        std::string key;  // of the value being read, in an object
        size_t index;     // of the value being read, in a list
    };

    void ValueDone() {
        // The top-level value has no level around it to advance.
        if (levels_.empty()) return;
        Level& level = levels_.back();
        if (level.isList) ++level.index;
        else level.key.clear();
    }

    // Outermost first; the back is the one being read.
    std::vector<Level> levels_;
};

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string Detail(const nlohmann::json::exception& e) {
    const std::string what = e.what();
    const size_t tagEnd = what.find("] ");
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

std::string Shown(double value) {
    char text[32];
    // Ten significant digits in %g form fit the buffer with room to spare, whatever the exponent.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

ConfigError::ConfigError(std::string_view message) : std::runtime_error(OneLine(message)) {}

ConfigFile ConfigFile::Load(const std::string& path, const std::string& displayName) {
    return Parse(ReadText(path, displayName), displayName);
}

std::string ConfigFile::ReadText(const std::string& path, const std::string& displayName) {
    const auto fail = [&](const std::string& problem) {
        throw ConfigError(displayName + ": " + problem + " (" + path + ")");
    };
    std::error_code error;
    // The error code keeps a failed lookup from throwing; a path that does not exist skips the
    // checks below and is reported when opening fails.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Asked before the plain-file test, which a folder would fail too, so that it gets its own
    // message.
    if (std::filesystem::is_directory(status)) fail("is a folder, not a file");
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) fail("is not a plain file");
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // Exactly 16 MB still passes. A size that cannot be told is no reason to refuse the file.
        if (!error && size > MAX_FILE_BYTES) fail("is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MB");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(std::string("cannot be read: ") + std::strerror(errno));
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) fail("cannot be read to its end");
    return text;
}

ConfigFile ConfigFile::Parse(std::string_view text, const std::string& displayName) {
    ConfigFile f;
    f.name_ = displayName;
    // Lives outside the try block, so the handlers can still ask where the parser stopped.
    ParsePosition position;
    const nlohmann::json::parser_callback_t track = [&position](int, ParsePosition::Event event, nlohmann::json& parsed) {
        position.Step(event, parsed);
        // Keeps the value; false would make the parser drop it from the result.
        return true;
    };
    try {
        f.json_ = nlohmann::json::parse(text.begin(), text.end(), track);
    } catch (const nlohmann::json::parse_error& e) {
        const std::string at = position.Path();
        throw ConfigError(displayName + ": not valid JSON: " + Detail(e) + (at.empty() ? "" : " (in " + at + ")"));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any machine number (1e999).
        const std::string at = position.Path();
        throw ConfigError(displayName + ": " + (at.empty() ? "top level" : at) + ": " + Detail(e));
    }
    return f;
}

void ConfigFile::Node::Fail(const std::string& problem) const {
    throw ConfigError(file_.Name() + ": " + (path_.empty() ? "top level" : path_) + ": " + problem);
}

// Steps down one key and extends the path: "skins[3]" with "name" becomes "skins[3].name". A value
// that is not an object is reported under its own path, a missing key under the child's.
ConfigFile::Node ConfigFile::Node::operator[](const std::string& key) const {
    const std::string childPath = path_.empty() ? key : path_ + "." + key;
    if (!value_.is_object()) Fail("expected an object holding \"" + key + "\"");
    const auto it = value_.find(key);
    // A throwaway node, made only so that the message carries the child's path; its value is not
    // looked at.
    if (it == value_.end()) Node(file_, value_, childPath).Fail("missing");
    return Node(file_, *it, childPath);
}

// False, not an error, for a value that is not an object.
bool ConfigFile::Node::Has(const std::string& key) const { return value_.is_object() && value_.contains(key); }

// Whole numbers are accepted too: 3 reads as 3.0f.
float ConfigFile::Node::Number() const {
    if (!value_.is_number()) Fail("expected a number");
    // Taken as double first, so that 1e39 can be seen to exceed a float before it is narrowed.
    const double v = value_.get<double>();
    // The game computes in float: a larger value would be infinity there.
    if (!(std::fabs(v) <= FLT_MAX)) Fail("the number " + Shown(v) + " is too large (a float holds up to 3.4e38)");
    return static_cast<float>(v);
}

float ConfigFile::Node::Number(const Range& range) const {
    const float v = Number();
    Check(v, range);
    return v;
}

// Goes by how the number is written: 3.0 is refused although its value is whole.
int ConfigFile::Node::Integer() const {
    // The parser stores non-negative numbers as unsigned and negative ones as signed, so each is
    // compared in its own type: 2147483648 fails the first test, -2147483649 the second.
    if (!value_.is_number_integer()) Fail("expected a whole number");
    // Whole numbers are read as 64 bits; an int must hold the value itself, not what is left of it.
    const bool fits = value_.is_number_unsigned()
                          ? value_.get<std::uint64_t>() <= INT_MAX
                          : value_.get<std::int64_t>() >= INT_MIN && value_.get<std::int64_t>() <= INT_MAX;
    if (!fits) Fail("the whole number " + value_.dump() + " is too large (an int holds -2147483648 to 2147483647)");
    return value_.get<int>();
}

int ConfigFile::Node::Integer(const Range& range) const {
    const int v = Integer();
    Check(v, range);
    return v;
}

// The high end is included; the low end is too, unless aboveLow is set. With low 0, a value of 0
// passes normally but fails with "must be above 0" when aboveLow is set.
void ConfigFile::Node::Check(double value, const Range& range) const {
    if (range.aboveLow && value <= range.low) Fail("must be above " + Shown(range.low));
    if (value < range.low) Fail("must be at least " + Shown(range.low));
    if (value > range.high) Fail("must be at most " + Shown(range.high));
}

// The fallback stands in only for an absent key. One that is present with another type, such as 0,
// "true" or null, is an error.
bool ConfigFile::Node::BoolOr(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Node n = (*this)[key];
    if (!n.value_.is_boolean()) n.Fail("expected true or false");
    return n.value_.get<bool>();
}

std::string ConfigFile::Node::String() const {
    // Tested before get, which would otherwise throw the JSON library's own exception instead of a
    // ConfigError.
    if (!value_.is_string()) Fail("expected a text");
    return value_.get<std::string>();
}

Color ConfigFile::Node::ColorValue() const {
    Color c;
    // The type test must come first, since get throws on anything but a string.
    if (!value_.is_string() || !Color::FromHex(value_.get<std::string>(), c))
        Fail("expected a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

Vector3 ConfigFile::Node::Vector3Value(const Range& range) const {
    // The length is settled here, so the three indexes below exist.
    if (!value_.is_array() || value_.size() != 3) Fail("expected three numbers [x, y, z]");
    const std::vector<Node> items = Items();
    // The range applies to each number on its own, and a failure names the element, as in
    // "offset[1]".
    return {items[0].Number(range), items[1].Number(range), items[2].Number(range)};
}

// Keeps the list's order; an empty list gives an empty vector. Paths are spelled as ParsePosition
// spells them, so parse errors and value errors name a place alike.
std::vector<ConfigFile::Node> ConfigFile::Node::Items() const {
    if (!value_.is_array()) Fail("expected a list");
    std::vector<Node> out;
    for (size_t i = 0; i < value_.size(); ++i) out.emplace_back(file_, value_[i], path_ + "[" + std::to_string(i) + "]");
    return out;
}

// The JSON object keeps its keys sorted, so they come out in that order and not as written in the
// file.
std::vector<std::string> ConfigFile::Node::Keys() const {
    if (!value_.is_object()) Fail("expected an object");
    std::vector<std::string> keys;
    for (auto it = value_.begin(); it != value_.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace engine
