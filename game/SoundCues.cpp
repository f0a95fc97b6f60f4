#include "game/SoundCues.h"

#include <algorithm>
#include <optional>

#include "art/Sounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/GameManager.h"
#include "game/MatchEvents.h"
#include "screens/UIManager.h"

namespace thumpyard {

namespace {

using art::SoundId;
using Kind = MatchEvent::Kind;

// What the player hears of an event.
enum class Heard {
    ByPlayer,        // the player did it
    InPlayersCombo,  // the player's kill in a combo of two or more: the combo's step instead of `sound`
    OnPlayer,        // the player was knocked out
    NearCamera,      // the player took no part: heard near the camera
};

struct Cue {
    Kind kind;
    Heard heard;
    SoundId sound;
    float gain;
};

// Every match event's sounds. One event may sound several cues (a kill in a combo: the
// knock-out and the combo's step).
constexpr Cue CUES[] = {
    {Kind::Swing, Heard::ByPlayer, SoundId::Swing, 0.55f},
    {Kind::Sprint, Heard::ByPlayer, SoundId::Sprint, 0.8f},
    {Kind::Kill, Heard::ByPlayer, SoundId::Kill, 1.0f},
    {Kind::Kill, Heard::InPlayersCombo, SoundId::ComboFirst, 0.7f},
    {Kind::Kill, Heard::OnPlayer, SoundId::Kill, 0.8f},
    {Kind::Kill, Heard::OnPlayer, SoundId::GameOver, 0.9f},
    {Kind::Kill, Heard::NearCamera, SoundId::Kill, 0.45f},
    {Kind::WormPopped, Heard::ByPlayer, SoundId::WormPop, 0.8f},
    {Kind::WormPopped, Heard::NearCamera, SoundId::WormPop, 0.2f},
    {Kind::MoleStruck, Heard::ByPlayer, SoundId::Hit, 0.9f},
    {Kind::PieceCollected, Heard::ByPlayer, SoundId::PickUp, 0.4f},
    {Kind::KnockedBack, Heard::ByPlayer, SoundId::Hit, 0.8f},
    {Kind::MoleWarning, Heard::NearCamera, SoundId::MoleWarning, 0.6f},
    {Kind::MoleSurfaced, Heard::NearCamera, SoundId::MoleSurface, 0.8f},
};

int Id(SoundId id) { return static_cast<int>(id); }

const Human* Player() { return GameManager::Instance ? GameManager::Instance->player : nullptr; }

bool Involves(const MatchEvent& e, const Human* player) { return player && (e.actor == player || e.victim == player); }

// The cue's sound for the event, or none when the player does not hear it that way.
std::optional<SoundId> SoundFor(const Cue& cue, const MatchEvent& e) {
    const Human* player = Player();
    switch (cue.heard) {
        case Heard::ByPlayer: return player && e.actor == player ? std::optional(cue.sound) : std::nullopt;
        case Heard::InPlayersCombo:
            return player && e.actor == player && e.combo >= 2 ? std::optional(art::ComboSound(e.combo)) : std::nullopt;
        case Heard::OnPlayer: return player && e.victim == player ? std::optional(cue.sound) : std::nullopt;
        case Heard::NearCamera: return Involves(e, player) ? std::nullopt : std::optional(cue.sound);
    }
    return std::nullopt;
}

// The music of a screen; none for the pop-ups, which keep the music beneath them.
std::optional<SoundId> MusicFor(Panel::Type type) {
    switch (type) {
        case Panel::Type::Game: return SoundId::MatchMusic;
        case Panel::Type::First:
        case Panel::Type::Dead:
        case Panel::Type::Tutorial:
        case Panel::Type::Skins:
        case Panel::Type::SkinUnlock: return SoundId::MenuMusic;
        default: return std::nullopt;
    }
}

}  // namespace

engine::AudioSystem* SoundCues::Audio() const { return GetScene().GetSystem<engine::AudioSystem>(); }

void SoundCues::Awake() {
    engine::Scene& scene = GetScene();
    if (auto* events = scene.GetSystem<MatchEvents>())
        matchToken_ = events->raised.Add([this](const MatchEvent& e) { Hear(e); });
    if (auto* ui = scene.GetSystem<engine::EventSystem>()) clickToken_ = ui->buttonClicked.Add([this] { ButtonClicked(); });
    if (UIManager::Instance) panelToken_ = UIManager::Instance->OpenedPanel.Add([this](Panel::Type t) { PanelOpened(t); });
}

void SoundCues::Start() {
    if (UIManager::Instance) PanelOpened(UIManager::Instance->GetTopPanelOrPopupType());
}

void SoundCues::OnDestroy() {
    engine::Scene& scene = GetScene();
    if (auto* events = scene.GetSystem<MatchEvents>()) events->raised.Remove(matchToken_);
    if (auto* ui = scene.GetSystem<engine::EventSystem>()) ui->buttonClicked.Remove(clickToken_);
    if (UIManager::Instance) UIManager::Instance->OpenedPanel.Remove(panelToken_);
}

void SoundCues::OnApplicationPause(bool paused) {
    if (engine::AudioSystem* audio = Audio()) audio->SetPaused(paused);
}

void SoundCues::Hear(const MatchEvent& event) const {
    engine::AudioSystem* audio = Audio();
    if (!audio) return;
    for (const Cue& cue : CUES) {
        if (cue.kind != event.kind) continue;
        const std::optional<SoundId> sound = SoundFor(cue, event);
        if (!sound) continue;
        const float gain = cue.heard == Heard::NearCamera ? cue.gain * Closeness(event.where) : cue.gain;
        if (gain > 0.0f) audio->Play(Id(*sound), gain);
    }
}

void SoundCues::PanelOpened(Panel::Type type) const {
    engine::AudioSystem* audio = Audio();
    if (!audio) return;
    if (type == Panel::Type::SkinUnlock) audio->Play(Id(SoundId::NewSkin), NEW_SKIN_GAIN);
    if (const std::optional<SoundId> music = MusicFor(type)) audio->PlayMusic(Id(*music), MUSIC_GAIN);
}

void SoundCues::ButtonClicked() const {
    // The match's own buttons (strike, sprint) sound through what they do.
    const UIManager* ui = UIManager::Instance;
    if (ui && ui->GetTopPanelOrPopupType() == Panel::Type::Game) return;
    if (engine::AudioSystem* audio = Audio()) audio->Play(Id(SoundId::Click), CLICK_GAIN);
}

float SoundCues::Closeness(engine::Vector2 where) const {
    const auto* render = GetScene().GetSystem<engine::RenderSystem>();
    const engine::Camera* camera = render ? render->MainCamera() : nullptr;
    if (!camera) return 0.0f;
    const float reach = HEARING_VIEWS * camera->orthographicSize;
    const float distance = engine::Vector2::Distance(camera->GetTransform().Position().XY(), where);
    return std::clamp(1.0f - distance / reach, 0.0f, 1.0f);
}

}  // namespace thumpyard
