#pragma once
// The desktop attribution SDK: what a campaign-crediting service would receive, one JSON line
// per call in `<data dir>/sdk/attribution.jsonl` with the run's clock ("t"): the start with the
// app token, and every tracked event with its token, its revenue and currency when given, and
// its callback and partner parameters.

#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/attribution/AttributionSdk.h"

namespace engine::sdk {

class DesktopAttributionSdk : public Component, public IAttributionSdk {
public:
    std::string dataDir;  // set before the object wakes; empty keeps no diary

    void Awake() override;
    void StartSdk(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;

    const std::string& DiaryPath() const { return diary.Path(); }

private:
    // Starts a diary line: the time and the call; the caller adds the details, then End().
    JsonWriter& Line(const char* call);

    JsonLines diary;
    bool started = false;
};

}  // namespace engine::sdk
