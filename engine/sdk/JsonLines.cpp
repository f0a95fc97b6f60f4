#include "engine/sdk/JsonLines.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine::sdk {

void JsonLines::Open(const std::string& dataDir, const std::string& name) {
    if (dataDir.empty()) return;
    const std::string folder = dataDir + "/sdk";
    path = folder + "/" + name + ".jsonl";
    std::string error;
    if (DataDirectory::Ensure(folder, &error)) out.open(path, std::ios::app);
}

double JsonLines::Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

void JsonLines::Write(const nlohmann::ordered_json& line) {
    if (path.empty()) return;
    if (out) out << line.dump() << '\n' << std::flush;
    if (!out && !warned) {
        warned = true;
        Log::Warning("cannot write the SDK diary " + path + "; the stand-in goes on without it");
    }
}

}  // namespace engine::sdk
