#include "engine/sdk/JsonLines.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine::sdk {

void JsonLines::Open(const std::string& dataDir, const std::string& name) {
    if (dataDir.empty()) return;
    path = dataDir + "/sdk/" + name + ".jsonl";
}

double JsonLines::Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The file is made with its first line: a stand-in that is never called leaves none.
bool JsonLines::Ready() {
    if (file || warned) return file != nullptr;
    std::string error;
    if (DataDirectory::Ensure(std::filesystem::path(path).parent_path().string(), &error))
        file.reset(std::fopen(path.c_str(), "a"));
    return file != nullptr;
}

JsonWriter& JsonLines::Begin() {
    line.Clear();
    return line.BeginObject();
}

void JsonLines::End() {
    line.EndObject();
    Append(line.Text());
}

void JsonLines::Write(const nlohmann::ordered_json& json) { Append(json.dump()); }

void JsonLines::Append(const std::string& text) {
    if (path.empty()) return;
    bool written = false;
    if (Ready()) {
        // Line and newline meet in the stream's buffer; the flush hands them to the file in
        // one write.
        written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                  std::fputc('\n', file.get()) != EOF && std::fflush(file.get()) == 0;
    }
    if (!written && !warned) {
        warned = true;
        Log::Warning("cannot write the SDK diary " + path + "; the stand-in goes on without it");
    }
}

}  // namespace engine::sdk
