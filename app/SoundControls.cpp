#include "app/SoundControls.h"

#include <utility>
#include <vector>

#include "app/ScreenParts.h"
#include "art/Sounds.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/SoundCues.h"
#include "screens/DeadPanel.h"
#include "screens/MuteButton.h"
#include "screens/Panel.h"
#include "screens/UIManager.h"

namespace thumpyard {

namespace {

using engine::Shape;
using engine::Vector2;

// A speaker in the unit square, with sound waves or, when muted, a cross beside it.
std::vector<Shape> SpeakerIcon(bool muted) {
    const engine::Color w = engine::Color::White();
    std::vector<Shape> shapes = {Shape::RoundedRect({0.3f, 0.5f}, {0.14f, 0.22f}, 0.03f, w),
                                 Shape::Polygon({{0.3f, 0.39f}, {0.5f, 0.24f}, {0.5f, 0.76f}, {0.3f, 0.61f}}, w)};
    if (muted) {
        shapes.push_back(Shape::Line({0.6f, 0.4f}, {0.78f, 0.6f}, 0.065f, w));
        shapes.push_back(Shape::Line({0.6f, 0.6f}, {0.78f, 0.4f}, 0.065f, w));
        return shapes;
    }
    for (const float radius : {0.13f, 0.25f}) {
        Shape wave = Shape::Ring({0.5f, 0.5f}, radius, 0.055f, w);
        wave.arcStart = -45.0f;
        wave.arcDegrees = 90.0f;
        shapes.push_back(std::move(wave));
    }
    return shapes;
}

void AddMuteButton(const ui::Kit& kit, Panel& panel, Vector2 offset) {
    engine::Object& o = ui::Box(kit, panel.GetObject(), "muteButton", {1, 1}, offset, layout::ROUND_BUTTON);
    auto& mute = o.AddComponent<MuteButton>();
    mute.audibleShapes = SpeakerIcon(false);
    mute.mutedShapes = SpeakerIcon(true);
    mute.unmutedSound = static_cast<int>(art::SoundId::Click);
    mute.unmutedGain = SoundCues::CLICK_GAIN;
    ui::MakeRoundButton(kit, o, ui::palette::BLUE, mute.audibleShapes, [&mute] { mute.Toggle(); });
    mute.icon = o.transform.Children().back()->GetObject().GetComponent<engine::Image>();
}

}  // namespace

void BuildSoundControls(engine::Scene& scene, UIManager& ui, const std::shared_ptr<engine::Font>& font) {
    scene.CreateObject("SoundCues").AddComponent<SoundCues>();
    const ui::Kit kit{scene, font};
    AddMuteButton(kit, *ui.firstPanel, {-layout::EDGE, -layout::EDGE});
    // Below the rate button, which takes the corner from the third session on.
    AddMuteButton(kit, *ui.deadPanel, {-layout::EDGE, -layout::EDGE - 140});
}

}  // namespace thumpyard
