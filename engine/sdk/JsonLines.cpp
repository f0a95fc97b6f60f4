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
    if (out.is_open() || warned) return out.is_open();
    std::string error;
    if (DataDirectory::Ensure(std::filesystem::path(path).parent_path().string(), &error))
        out.open(path, std::ios::app);
    return out.is_open();
}

void JsonLines::Write(const nlohmann::ordered_json& line) {
    if (path.empty()) return;
    if (Ready()) out << line.dump() << '\n' << std::flush;
    if (!out && !warned) {
        warned = true;
        Log::Warning("cannot write the SDK diary " + path + "; the stand-in goes on without it");
    }
}

}  // namespace engine::sdk
