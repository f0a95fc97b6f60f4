#pragma once
// The diary of an SDK stand-in: one JSON object per line, appended to `<data dir>/sdk/NAME.jsonl`
// (NAME may hold a folder) and flushed at once, so that a developer can follow (tail -f) what the
// game asked of the outside SDKs and what they answered. The file is made with its first line: a
// stand-in that is never called leaves none. A diary that cannot be written warns once; the
// stand-in works on without it.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::sdk {

class JsonLines {
public:
    // The file `<dataDir>/sdk/<name>.jsonl`; an empty data folder keeps no diary.
    void Open(const std::string& dataDir, const std::string& name);
    // Members keep the order they were added in: time and call first reads best.
    void Write(const nlohmann::ordered_json& line);
    // A number as the diaries write it: to three decimals (seconds to the millisecond).
    static double Rounded(double value);
    const std::string& Path() const { return path; }

private:
    bool Ready();

    std::string path;
    std::ofstream out;
    bool warned = false;
};

}  // namespace engine::sdk
