#pragma once
// The game's sounds where its events happen, from one table (SoundCues.cpp): what the player
// does and what is done to the player sounds in full; what the bots and moles do sounds only
// near the camera, quieter with distance. Also the click of the menus' buttons, the fanfare of
// a new skin, the music of the screen on top (the match's loop in the match, the menus' loop
// elsewhere) and silence while the window is in the background.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "screens/Panel.h"

namespace engine { class AudioSystem; }

namespace thumpyard {

struct MatchEvent;

class SoundCues : public engine::Component {
public:
    // Events away from the player are heard up to this many half view heights from the camera.
    static constexpr float HEARING_VIEWS = 1.6f;
    static constexpr float MUSIC_GAIN = 0.5f;
    static constexpr float CLICK_GAIN = 0.6f;
    static constexpr float NEW_SKIN_GAIN = 0.9f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::AudioSystem* Audio() const;
    void Hear(const MatchEvent& event) const;
    void PanelOpened(Panel::Type type) const;
    void ButtonClicked() const;
    // 1 at the camera, falling to 0 at the edge of hearing.
    float Closeness(engine::Vector2 where) const;

    engine::EventToken matchToken_ = 0;
    engine::EventToken panelToken_ = 0;
    engine::EventToken clickToken_ = 0;
};

}  // namespace thumpyard
