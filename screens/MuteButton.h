#pragma once
// The menus' sound button shows a speaker, crossed out while the sound is muted, whether the
// button or the key M muted it. What a click does is the "toggleMute" action of the scene.
// Beside it, the volume buttons step the volume ("volumeUp", "volumeDown", and the keys - + [ ])
// and a meter of pips shows it: one pip lit for each fifth of the way, none while muted.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Shape.h"

namespace engine {
class AudioSystem;
class Image;
}  // namespace engine

namespace thumpyard {

// One step of the volume buttons and keys: a tenth of the way, kept on whole tenths.
inline constexpr float VOLUME_STEP = 0.1f;
// Moves the volume `steps` steps up (or down, negative), within 0 to 1. Turning it up while
// the sound is muted brings the sound back; the store keeps the new volume ("SoundVolume").
void StepVolume(engine::AudioSystem& audio, int steps);

class MuteButton : public engine::Component {
public:
    static constexpr size_t PIPS = 5;
    engine::Image* icon = nullptr;
    std::vector<engine::Shape> audibleShapes;
    std::vector<engine::Shape> mutedShapes;
    std::array<engine::Image*, PIPS> pips{};  // bottom to top
    void Update() override;

    // How many pips a volume lights: a pip for each full fifth, rounded to the nearest.
    static size_t LitPips(float volume, bool muted);

private:
    std::optional<bool> shownMuted_;
    std::optional<size_t> shownLit_;
};

}  // namespace thumpyard
