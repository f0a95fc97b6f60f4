#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// A config problem, already worded for the player: "file: key: problem".
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reading of one JSON config file; every failure names the file and the key path.
class ConfigFile {
public:
    // Reads and parses `path`; `displayName` is how errors name it (e.g. "config/game.json").
    static ConfigFile Load(const std::string& path, const std::string& displayName);

    class Node {
    public:
        Node(const ConfigFile& file, const nlohmann::json& value, std::string path)
            : file_(file), value_(value), path_(std::move(path)) {}

        Node operator[](const std::string& key) const;
        bool Has(const std::string& key) const;
        float Number() const;
        float Number(const std::string& key) const { return (*this)[key].Number(); }
        float NumberOr(const std::string& key, float fallback) const { return Has(key) ? Number(key) : fallback; }
        int Integer() const;
        int IntegerOr(const std::string& key, int fallback) const { return Has(key) ? (*this)[key].Integer() : fallback; }
        bool BoolOr(const std::string& key, bool fallback) const;
        std::string String() const;
        std::string String(const std::string& key) const { return (*this)[key].String(); }
        Color ColorValue() const;
        Color ColorValue(const std::string& key) const { return (*this)[key].ColorValue(); }
        Vector3 Vector3Value() const;
        std::vector<Node> Items() const;  // array elements
        std::vector<std::string> Keys() const;  // object keys

        [[noreturn]] void Fail(const std::string& problem) const;
        const std::string& Path() const { return path_; }

    private:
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
