#pragma once
// The diary of an SDK stand-in: one JSON object per line, appended to `<data dir>/sdk/NAME.jsonl`
// (NAME may hold a folder), so that a developer can follow (tail -f) what the game asked of the
// outside SDKs and what they answered. A line is written in one piece as soon as it is ended:
// a reader never sees half a line, and no exit, however abrupt, loses one. The file is made
// with its first line: a stand-in that is never called leaves none. A diary that cannot be
// written warns once; the stand-in works on without it.
//
// Lines are formatted in a buffer the diary keeps (see JsonWriter), so that once the longest
// line has been written, writing one does not allocate.

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/sdk/JsonWriter.h"

namespace engine::sdk {

class JsonLines {
public:
    // The file `<dataDir>/sdk/<name>.jsonl`; an empty data folder keeps no diary.
    void Open(const std::string& dataDir, const std::string& name);
    // Starts the next line, an object: the caller adds its members (time and call first reads
    // best), then End() writes it.
    JsonWriter& Begin();
    void End();
    // A whole line from a json value, for calls rare enough not to mind its allocations.
    void Write(const nlohmann::ordered_json& line);
    // A number as the diaries write it: to three decimals (seconds to the millisecond).
    static double Rounded(double value);
    const std::string& Path() const { return path; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool Ready();
    void Append(const std::string& text);

    std::string path;
    std::unique_ptr<std::FILE, FileCloser> file;
    JsonWriter line;
    bool warned = false;
};

}  // namespace engine::sdk
