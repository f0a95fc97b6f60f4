#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// A config problem, already worded for the player, on one line: "file: key: problem". The
// config's own text quoted in it (a key, a skin's name) keeps to that line.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(std::string_view message);
};

// Typed reading of one JSON config file; every failure names the file and the key path.
class ConfigFile {
public:
    // The values a number setting may take, both ends included unless `aboveLow` leaves the
    // low end out ("above 0"). Whole numbers use the same bounds.
    struct Range {
        double low = 0.0;
        double high = 0.0;
        bool aboveLow = false;
    };

    // Reads and parses `path`; `displayName` is how errors name it (e.g. "config/game.json").
    static ConfigFile Load(const std::string& path, const std::string& displayName);
    // The bytes of `path`; a ConfigError when it is missing, a folder or unreadable.
    static std::string ReadText(const std::string& path, const std::string& displayName);
    // Parses the text of the file `displayName`; a ConfigError when it is not JSON or holds a
    // number no machine number holds (1e999), naming the key it stands at.
    static ConfigFile Parse(std::string_view text, const std::string& displayName);

    class Node {
    public:
        Node(const ConfigFile& file, const nlohmann::json& value, std::string path)
            : file_(file), value_(value), path_(std::move(path)) {}

        Node operator[](const std::string& key) const;
        bool Has(const std::string& key) const;
        // Any number a float holds (1e39 does not).
        float Number() const;
        float Number(const Range& range) const;
        float Number(const std::string& key, const Range& range) const { return (*this)[key].Number(range); }
        float NumberOr(const std::string& key, float fallback, const Range& range) const {
            return Has(key) ? Number(key, range) : fallback;
        }
        // A whole number that an int holds, never narrowed (4294967296 is refused, not 0).
        int Integer() const;
        int Integer(const Range& range) const;
        int IntegerOr(const std::string& key, int fallback, const Range& range) const {
            return Has(key) ? (*this)[key].Integer(range) : fallback;
        }
        bool BoolOr(const std::string& key, bool fallback) const;
        std::string String() const;
        std::string String(const std::string& key) const { return (*this)[key].String(); }
        Color ColorValue() const;
        Color ColorValue(const std::string& key) const { return (*this)[key].ColorValue(); }
        // Three numbers, each within `range`.
        Vector3 Vector3Value(const Range& range) const;
        std::vector<Node> Items() const;  // array elements
        std::vector<std::string> Keys() const;  // object keys

        [[noreturn]] void Fail(const std::string& problem) const;
        const std::string& Path() const { return path_; }

    private:
        // `value` against `range`, failing with what the range allows.
        void Check(double value, const Range& range) const;

        const ConfigFile& file_;
        const nlohmann::json& value_;
        std::string path_;
    };

    Node Root() const { return Node(*this, json_, ""); }
    const std::string& Name() const { return name_; }

private:
    nlohmann::json json_;
    std::string name_;
};

}  // namespace engine
