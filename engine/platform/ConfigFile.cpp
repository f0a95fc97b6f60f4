#include "engine/platform/ConfigFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

ConfigFile ConfigFile::Load(const std::string& path, const std::string& displayName) {
    ConfigFile f;
    f.name_ = displayName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(displayName + ": cannot be read (looked for " + path + ")");
    std::stringstream text;
    text << in.rdbuf();
    try {
        f.json_ = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ConfigError(displayName + ": not valid JSON: " + e.what());
    }
    return f;
}

void ConfigFile::Node::Fail(const std::string& problem) const {
    throw ConfigError(file_.Name() + ": " + (path_.empty() ? "top level" : path_) + ": " + problem);
}

ConfigFile::Node ConfigFile::Node::operator[](const std::string& key) const {
    const std::string childPath = path_.empty() ? key : path_ + "." + key;
    if (!value_.is_object()) Fail("expected an object holding \"" + key + "\"");
    const auto it = value_.find(key);
    if (it == value_.end()) Node(file_, value_, childPath).Fail("missing");
    return Node(file_, *it, childPath);
}

bool ConfigFile::Node::Has(const std::string& key) const { return value_.is_object() && value_.contains(key); }

float ConfigFile::Node::Number() const {
    if (!value_.is_number()) Fail("expected a number");
    const double v = value_.get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    return static_cast<float>(v);
}

int ConfigFile::Node::Integer() const {
    if (!value_.is_number_integer()) Fail("expected a whole number");
    return value_.get<int>();
}

bool ConfigFile::Node::BoolOr(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Node n = (*this)[key];
    if (!n.value_.is_boolean()) n.Fail("expected true or false");
    return n.value_.get<bool>();
}

std::string ConfigFile::Node::String() const {
    if (!value_.is_string()) Fail("expected a text");
    return value_.get<std::string>();
}

Color ConfigFile::Node::ColorValue() const {
    Color c;
    if (!value_.is_string() || !Color::FromHex(value_.get<std::string>(), c))
        Fail("expected a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

Vector3 ConfigFile::Node::Vector3Value() const {
    if (!value_.is_array() || value_.size() != 3) Fail("expected three numbers [x, y, z]");
    const std::vector<Node> items = Items();
    return {items[0].Number(), items[1].Number(), items[2].Number()};
}

std::vector<ConfigFile::Node> ConfigFile::Node::Items() const {
    if (!value_.is_array()) Fail("expected a list");
    std::vector<Node> out;
    for (size_t i = 0; i < value_.size(); ++i) out.emplace_back(file_, value_[i], path_ + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<std::string> ConfigFile::Node::Keys() const {
    if (!value_.is_object()) Fail("expected an object");
    std::vector<std::string> keys;
    for (auto it = value_.begin(); it != value_.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace engine
