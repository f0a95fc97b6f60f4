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
#include <deque>
#include <functional>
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

// What an SDK face hears of the loads it asks for: each answer, and the withdrawal of a held ad
// that was never shown. The face is one listener for all its units, so a load captures nothing.
class LoadListener {
public:
    virtual void Answered(AdFormat format, const std::string& unit, const LoadAnswer& answer) = 0;
    virtual void Expired(AdFormat format, const std::string& unit) = 0;

protected:
    ~LoadListener() = default;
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

    // Answers `listener` after the latency. A filled ad is held for `unit` (replacing any
    // earlier one) until it is shown or withdrawn; the listener hears if it is withdrawn unshown.
    // The unit's name handed to the listener is the server's own copy, kept as long as the server.
    void Load(const char* sdk, const std::string& unit, AdFormat format, LoadListener& listener);
    bool HasAd(const std::string& unit) const {
        const Unit* u = FindUnit(unit);
        return u && u->held != 0;
    }
    // Shows the held ad of `unit` on the card (the ad is used up).
    void ShowCard(const char* sdk, const std::string& unit, AdFormat format, CardEvents events);
    bool IsShowFailing() const { return behaviour.watch == AdWatch::Error; }

    AdCard& Card() { return *card; }
    ConsentCard& ConsentDialog() { return *consentCard; }
    const std::string& DiaryPath() const { return diary.Path(); }

private:
    static constexpr size_t TASK_RESERVE = 32;
    // A unit the server has been asked about: its name, kept once, and which load its ad came
    // from (0: none held). Units are few and stay listed once seen, so loading or holding an
    // ad again makes no new entry; a deque keeps their names where they are as units are added.
    struct Unit {
        std::string name;
        uint64_t held = 0;
    };
    // What a due task does: run its function, answer a load, or withdraw a held ad.
    enum class TaskKind { Run, Answer, Expire };
    struct Task {
        double due;
        TaskKind kind = TaskKind::Run;
        std::function<void()> run;  // Run only
        // Answer and Expire: the load's face, unit and format, and (Expire) which ad it was.
        const char* sdk = nullptr;
        Unit* unit = nullptr;
        AdFormat format{};
        LoadListener* listener = nullptr;
        uint64_t which = 0;
    };

    void Schedule(float delay, Task task);
    void Answer(const Task& task);
    void Expire(const Task& task);
    // Draws the answer of a load into `answer`, whose error text keeps its buffer.
    const LoadAnswer& Draw(const std::string& unit);
    double Now() const;
    Unit& UnitFor(const std::string& unit);
    const Unit* FindUnit(const std::string& unit) const;

    std::unique_ptr<DesktopMediationSdk> mediation;
    std::unique_ptr<DesktopAdNetworkSdk> adNetwork;
    Random random;
    JsonLines diary;
    AdCard* card = nullptr;
    ConsentCard* consentCard = nullptr;
    std::vector<Task> tasks;  // by due time, then in order of asking; reserved, so no node per task
    std::deque<Unit> units;
    LoadAnswer answer;
    uint64_t loads = 0;
};

}  // namespace engine::sdk
