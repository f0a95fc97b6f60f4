/*
 * Starts one running game and carries it through its frames. Create opens the data folder,
 * preferences, font and config in turn, then fills a new engine scene with services and game
 * objects, giving up at the first step that fails. Each frame goes through Step, Render and
 * EndFrame, with CaptureDrawnFrame between the last two when a window has drawn. A requested
 * picture is served there if the window's renderer manages it, otherwise in software by EndFrame.
 * The scene uses the preferences through a raw pointer, so it must be destroyed before them.
 */
#include "app/GameSession.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneConfig.h"

#include "art/Sounds.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "input/AutoStart.h"
#include "input/MuteKey.h"
#include "engine/platform/ConfigFile.h"
#include "input/DesktopControls.h"
#include "app/GameScene.h"
#include "app/ServicesWiring.h"
#include "game/Brain.h"
#include "progress/Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/render/Capture.h"
#include "engine/render/Font.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "screens/SetPanelBounds.h"
#include "screens/UIManager.h"
#include "screens/layout/LayoutBuilder.h"

namespace thumpyard {

namespace {
// Fonts tried in order: the game's rounded face, then a face every desktop has.
const char* const FONT_PATHS[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}  // namespace

std::unique_ptr<GameSession> GameSession::Create(const SessionOptions& options, std::string& error,
                                                 StartFailure* failure) {
    // Preset so that every early return below reports Machine; only the config and passphrase
    // handlers change it to Settings. A layout error therefore still counts as Machine.
    if (failure) *failure = StartFailure::Machine;
    std::unique_ptr<GameSession> s(new GameSession());
    s->seed_ = options.seed;
    const std::string dataDir = engine::DataDirectory::Resolve(options.dataDir);
    if (!engine::DataDirectory::Ensure(dataDir, &error)) return nullptr;
    s->prefs_ = engine::Preferences::Open(dataDir, &error);
    if (!s->prefs_) return nullptr;
    // Current() is a plain pointer to a store this session owns, so the destructor has to withdraw
    // it. It is set before the scene is built, so code run by the builders already finds it.
    engine::Preferences::SetCurrent(s->prefs_.get());

    const std::string assets = options.assetsRoot.empty() ? engine::AssetPaths::Root() : options.assetsRoot;
    // Stops at the first face that loads; font_ stays null only when every path has failed.
    for (const char* path : FONT_PATHS)
        if ((s->font_ = engine::Font::Load(path))) break;
    if (!s->font_) {
        error = "no usable font found (install the fonts-comfortaa package)";
        return nullptr;
    }
    try {
        Helper::LoadPassphrase(assets);
        s->config_ = LoadGameConfig(assets + "/config");
        s->scene_ = std::make_unique<engine::Scene>(options.seed);
        // The audio system gets the raw preferences pointer, which ties the scene's lifetime to
        // that of prefs_.
        s->scene_->AddSystem<engine::AudioSystem>(s->prefs_.get());
        BuildServices(*s->scene_, {options.seed, dataDir, assets, options.ads, options.reachability, s->font_,
                                   options.crossPromotionUrl, options.settingsUrl, options.headless, options.consent,
                                   options.games});
        BuildGameScene(*s->scene_, s->config_, s->font_);
    } catch (const engine::ConfigError& e) {
        error = e.what();
        if (failure) *failure = StartFailure::Settings;
        return nullptr;
    } catch (const SavePassphraseError& e) {
        error = e.what();
        if (failure) *failure = StartFailure::Settings;
        return nullptr;
    } catch (const layout::LayoutError& e) {
        error = std::string("screen layout: ") + e.what();
        return nullptr;
    }
    // Has to follow BuildGameScene: the autopilot needs the player's fighter and the scene's
    // controls to exist.
    if (options.autopilot) s->EnableAutopilot();
    s->scene_->CreateObject("MenuKeys").AddComponent<MenuKeys>();
    s->scene_->CreateObject("MuteKey").AddComponent<MuteKey>();
    auto& autoStart = s->scene_->CreateObject("AutoStart").AddComponent<AutoStart>();
    // The component is created even when autostart is off, merely disabled, so GetAutoStart always
    // has an object to return after a successful Create.
    autoStart.enabled = options.autostart;
    s->autoStart_ = &autoStart;
    s->SetViewportSize(options.width, options.height);
    return s;
}

// Also runs for a session that Create abandoned halfway, when prefs_ or scene_ may still be null.
// The scene is reset by hand while the preferences are alive and current, so its teardown can
// still use them. Current() is cleared only if it still points at this session's store, which
// leaves a store set later by another session in place.
GameSession::~GameSession() {
    SavePreferences();
    scene_.reset();
    if (engine::Preferences::Current() == prefs_.get()) engine::Preferences::SetCurrent(nullptr);
}

// Does nothing when there is no game manager or no player.
void GameSession::EnableAutopilot() {
    Human* player = GameManager::Instance ? GameManager::Instance->player : nullptr;
    if (!player) return;
    // A bot's brain on the player's fighter, steering through the same controls a player uses.
    Brain& brain = player->GetObject().AddComponent<Brain>();
    brain.steerThroughInput = true;
    player->brain = &brain;
    // Stops the desktop controls from steering, so the brain is not competing with them for the
    // same input.
    for (const auto& o : scene_->Objects())
        if (auto* controls = o->GetComponent<DesktopControls>()) controls->steering = false;
}

// A sound's id is its index in the list from MakeSounds. One that fails to load costs a warning
// and the loop goes on. Loading comes before Attach because the output is moved away there; with
// no audio system in the scene, the output is simply destroyed on return.
void GameSession::StartSound(std::unique_ptr<engine::AudioOutput> output) {
    const std::vector<engine::Sound> sounds = art::MakeSounds();
    for (size_t id = 0; id < sounds.size(); ++id)
        if (!output->Load(static_cast<int>(id), sounds[id]))
            engine::Log::Warning("sound: sound " + std::to_string(id) + " could not be loaded; it stays silent");
    if (auto* audio = scene_->GetSystem<engine::AudioSystem>()) audio->Attach(std::move(output));
}

bool GameSession::SavePreferences() {
    // A failure is logged by the store, once for a run of failures of one kind.
    return !prefs_ || prefs_->Save();
}

void GameSession::Step(float dt) {
    // The readout's key reads in every screen, and F3 is no character of a name.
    if (scene_->input.GetKeyDown(engine::Key::F3)) frameRateShown_ = !frameRateShown_;
    scene_->Step(dt);
}

// Pictures are delivered before the scene ends its frame, so end-of-frame routines run with the
// result already handed over.
void GameSession::EndFrame() {
    ServeOffScreenCaptures();
    scene_->EndFrame();
}

void GameSession::CaptureDrawnFrame(SDL_Renderer* renderer) {
    auto* frames = scene_->GetSystem<engine::FrameCapture>();
    if (!frames || !frames->IsPending()) return;
    if (frames->PendingSource() == engine::FrameCapture::Source::OffScreen) {
        // The result can be ignored: after a failure the request is still pending, and EndFrame
        // draws it in software.
        DrawOffScreenCapture(renderer);
        return;
    }
    engine::PixelImage frame;
    // A failed read delivers nothing, which leaves the request for EndFrame to redraw.
    if (engine::ReadPixels(renderer, frame)) frames->Deliver(std::move(frame));
}

// Expects a pending request, which the caller has checked; frames is used here without a null
// test. Each false return leaves that request undelivered.
bool GameSession::DrawOffScreenCapture(SDL_Renderer* renderer) {
    auto* frames = scene_->GetSystem<engine::FrameCapture>();
    if (!renderer || !SDL_RenderTargetSupported(renderer)) return false;
    struct TextureDestroy {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    // The deleter frees the texture on every way out of the function.
    const std::unique_ptr<SDL_Texture, TextureDestroy> texture(SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, frames->PendingWidth(), frames->PendingHeight()));
    if (!texture || SDL_SetRenderTarget(renderer, texture.get()) != 0) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    engine::PixelImage picture;
    bool drawn = false;
    {
        engine::Painter painter(renderer);  // its textures belong to this drawing alone
        frames->DrawPending(painter);
        // Must run while the texture is still the render target, since SDL reads pixels from the
        // current target.
        drawn = engine::ReadPixels(renderer, picture);
    }
    // Comes before the check of drawn so that a failed read also gives the window its target back;
    // otherwise later drawing would land in the texture.
    SDL_SetRenderTarget(renderer, nullptr);
    if (!drawn) return false;
    frames->Deliver(std::move(picture));
    return true;
}

void GameSession::ServeOffScreenCaptures() {
    auto* frames = scene_->GetSystem<engine::FrameCapture>();
    if (!frames || !frames->IsPending()) return;
    const bool screen = frames->PendingSource() == engine::FrameCapture::Source::Frame;
    // A frame nobody drew on screen is drawn here as the screen would show it.
    const engine::Vector2 viewport = scene_->GetSystem<engine::RenderSystem>()
                                         ? scene_->GetSystem<engine::RenderSystem>()->ViewportSize()
                                         : engine::Vector2{1280, 720};
    // A screen picture takes the viewport's size, 1280 by 720 without a render system; any other
    // picture brings its own.
    const int width = screen ? static_cast<int>(viewport.x) : frames->PendingWidth();
    const int height = screen ? static_cast<int>(viewport.y) : frames->PendingHeight();
    std::string error;
    // A window draws pictures with its own renderer; a headless run's are for tests and reports,
    // drawn without the screenshots' supersampling (a sixteenth of their work).
    constexpr int CAPTURE_SUPERSAMPLE = 1;
    const auto target = engine::HeadlessTarget::Create(width, height, &error, CAPTURE_SUPERSAMPLE);
    engine::PixelImage picture;
    if (target) {
        // Render includes the overlay, so a toast or the frame-rate readout appears in a screen
        // picture but not in an off-screen one.
        if (screen) Render(target->GetPainter());
        else frames->DrawPending(target->GetPainter());
        if (!target->ReadPixels(picture, &error)) picture = {};
    }
    // A picture that cannot be made is an empty one: whoever asked goes on without it.
    if (!target || picture.rgba.empty()) engine::Log::Warning("capture: no picture (" + error + ")");
    // Reached on success and failure alike, so a request is never left waiting beyond the frame
    // that serves it.
    frames->Deliver(std::move(picture));
}

void GameSession::SetViewportSize(int width, int height) {
    if (auto* render = scene_->GetSystem<engine::RenderSystem>()) render->SetViewportSize(width, height);
    // A desktop window has no cut-outs: the safe area is the whole of it.
    SetPanelBounds::SetScreenPixels({static_cast<float>(width), static_cast<float>(height)});
}

// The overlay is drawn last so that it lies over the world.
void GameSession::Render(engine::Painter& painter) {
    if (auto* render = scene_->GetSystem<engine::RenderSystem>()) render->Render(painter);
    DrawOverlay(painter);
}

void GameSession::DrawPlateLine(engine::Painter& painter, std::string_view text, engine::Vector2 centre, float unit,
                                const PlateLook& look) {
    // Text is measured in overlay units and scaled to pixels afterwards. With the toast's look,
    // words 300 units wide on a 720-pixel-high screen (unit 0.667) give a plate of (300 + 80) *
    // 0.667 = 253 by (36 + 44) * 0.667 = 53 pixels.
    const float w = (font_->MeasureWidth(text, look.points, engine::FontStyle::Bold) + 2 * look.pad.x) * unit;
    const float h = (look.points + 2 * look.pad.y) * unit;
    const engine::Shape plate = engine::Shape::RoundedRect({0, 0}, {w, h}, look.corner * unit, look.fill);
    painter.DrawShape(plate, engine::Affine2::Translation(centre), engine::Color::White());
    engine::TextOptions o;
    if (look.shadow) {
        o.shadowColor = {0, 0, 0, 0.35f};
        o.shadowOffset = {0, -3};
    }
    // Pixel space runs downwards while text is laid out upwards, hence the negative y scale. The
    // same flip makes the shadow's offset of -3 fall below the letters.
    painter.DrawText(text, *font_, look.points, engine::FontStyle::Bold, look.ink,
                     engine::Affine2::TRS(centre, 0, {unit, -unit}), o);
}

void GameSession::DrawOverlay(engine::Painter& painter) {
    // Everything after this is in pixels, so it must precede the plates, whatever space the world
    // was drawn in.
    painter.SetPixelSpace();
    const engine::Vector2 size = painter.ViewportSize();
    const float unit = size.y / 1080.0f;  // the overlay is laid out on the 1920x1080 canvas
    if (const auto toast = engine::Toast::Current(scene_->time.unscaledTime)) {
        static constexpr PlateLook TOAST{36, {40, 22}, 26, {0.1f, 0.1f, 0.12f, 0.85f}, engine::Color::White(), true};
        DrawPlateLine(painter, *toast, {size.x / 2, size.y * 0.88f}, unit, TOAST);
    }
    if (frameRateShown_) {
        static constexpr PlateLook READOUT{24, {18, 9}, 12, {0.05f, 0.06f, 0.1f, 0.75f}, {0.6f, 1.0f, 0.6f, 1.0f}, false};
        char line[64];
        if (frameRate_.Fps() > 0.0)
            std::snprintf(line, sizeof line, "%.0f FPS  %.1f ms  worst %.1f ms", frameRate_.Fps(),
                          frameRate_.AverageMs(), frameRate_.WorstMs());
        else
            std::snprintf(line, sizeof line, "FPS ...");
        // The plate is placed by its centre: 8 units of gap plus half its height of 24 + 18 = 42
        // gives 29 units, or about 19 pixels on a 720-pixel-high screen.
        const float top = 8 * unit + (READOUT.points + 2 * READOUT.pad.y) * unit / 2;
        DrawPlateLine(painter, line, {size.x / 2, top}, unit, READOUT);
    }
}

}  // namespace thumpyard
