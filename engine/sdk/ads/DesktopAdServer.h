#pragma once
// The desktop ad network that stands in for the outside ad SDKs: loads answer after the
// behaviour's latency with an ad, "No ads found for ad unit …" or another error, drawn from a
// random source seeded like the run; a loaded ad is held until it is shown, replaced or
// withdrawn; a show puts the ad card up. Every call and answer is one line of the diary
// `<data dir>/sdk/ads.jsonl`, with the run's clock in seconds ("t").
//
// Both SDK faces of the network (the mediation SDK and the second network's SDK) are owned here
// and use this one server, so that they share the clock, the draws, the card and the diary.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/ads/AdBehaviour.h"
#include "engine/sdk/ads/AdCard.h"
#include "engine/sdk/ads/ConsentCard.h"

namespace engine {
class Font;
}

namespace engine::sdk {

class DesktopMediationSdk;
class DesktopAdNetworkSdk;

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);

// What one load comes back with: an ad, or the error text of why not.
struct LoadAnswer {
    bool filled = false;
    std::string error;
};

class DesktopAdServer : public Component {
public:
    // Set before the object wakes.
    AdBehaviour behaviour;
    uint64_t seed = 1;
    std::string dataDir;  // where the diary goes; empty keeps none
    std::shared_ptr<Font> font;
    // The consent dialog: how it is answered, and the colours it is drawn in.
    ConsentAnswer consentAnswer = ConsentAnswer::Ask;
    ConsentCardLook consentLook;

    DesktopAdServer();
    ~DesktopAdServer() override;

    void Awake() override;
    void Update() override;

    DesktopMediationSdk& Mediation() { return *mediation; }
    DesktopAdNetworkSdk& AdNetwork() { return *adNetwork; }

    // Runs `task` on the first frame at least `delay` seconds of real time from now.
    void After(float delay, std::function<void()> task);
    // Starts a diary line: the time, the SDK face and the call. The caller adds the call's
    // details in the alphabetical order of their keys, as the diary has always had them, and
    // ends the line with Noted().
    JsonWriter& Line(const char* sdk, const char* call);
    void Noted();
    // A line of the call alone, or of the call and its unit.
    void Note(const char* sdk, const char* call);
    void Note(const char* sdk, const char* call, const std::string& unit);

    // Answers after the latency. A filled ad is held for `unit` (replacing any earlier one)
    // until it is shown or withdrawn; `expired` is called if it is withdrawn unshown.
    void Load(const char* sdk, const std::string& unit, AdFormat format,
              std::function<void(const LoadAnswer&)> answered, std::function<void()> expired);
    bool HasAd(const std::string& unit) const {
        const uint64_t* which = FindHeld(unit);
        return which && *which != 0;
    }
    // Shows the held ad of `unit` on the card (the ad is used up).
    void ShowCard(const char* sdk, const std::string& unit, AdFormat format, CardEvents events);
    bool IsShowFailing() const { return behaviour.watch == AdWatch::Error; }

    AdCard& Card() { return *card; }
    ConsentCard& ConsentDialog() { return *consentCard; }
    const std::string& DiaryPath() const { return diary.Path(); }

private:
    static constexpr size_t TASK_RESERVE = 32;
    LoadAnswer Draw(const std::string& unit);
    void Hold(const char* sdk, const std::string& unit, std::function<void()> expired);
    double Now() const;

    std::unique_ptr<DesktopMediationSdk> mediation;
    std::unique_ptr<DesktopAdNetworkSdk> adNetwork;
    Random random;
    JsonLines diary;
    AdCard* card = nullptr;
    ConsentCard* consentCard = nullptr;
    struct Task {
        double due;
        std::function<void()> run;
    };
    std::vector<Task> tasks;  // by due time, then in order of asking; reserved, so no node per task
    // Unit -> which load its ad came from (0: none held). Units are few and stay listed once
    // seen, so holding an ad again makes no new entry.
    std::vector<std::pair<std::string, uint64_t>> held;
    uint64_t* HeldSlot(const std::string& unit);
    const uint64_t* FindHeld(const std::string& unit) const;
    uint64_t loads = 0;
};

}  // namespace engine::sdk
