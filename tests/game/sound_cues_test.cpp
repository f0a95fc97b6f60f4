// The game's sounds at the moments they belong to, heard through a recording output in a
// headless match: what the player does, what is done to the player, what happens near the
// camera and far from it, the menus' clicks, the music of each screen, and the mute.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art/Sounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/AIManager.h"
#include "game/Diglet.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PoolManager.h"
#include "progress/SaveManager.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/MuteButton.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"
#include "support/RecordingOutput.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

using art::SoundId;
using engine::Vector2;

constexpr float FRAME = HeadlessGame::FRAME;

// A headless game whose sound goes to a recorder.
class Heard {
public:
    // The game has already launched when the sound starts, yet the menu music is still expected as
    // the first entry of log.music. The output writes into `log`, which the tests read and clear
    // between steps.
    explicit Heard(const HeadlessGameOptions& options = {}) : game(options) {
        game.Session().StartSound(std::make_unique<test::RecordingOutput>(log));
    }

    // Each entry of log.plays pairs a sound's number with the gain it was played at, in the order
    // of playing.
    int Plays(SoundId id) const {
        return static_cast<int>(std::count_if(log.plays.begin(), log.plays.end(),
                                              [id](const auto& p) { return p.first == static_cast<int>(id); }));
    }
    // The gain of the last play of `id`; 0 when it never played.
    float LastGain(SoundId id) const {
        // Walks backwards, so the first match is the most recent play.
        for (auto p = log.plays.rbegin(); p != log.plays.rend(); ++p)
            if (p->first == static_cast<int>(id)) return p->second;
        return 0.0f;
    }
    engine::AudioSystem& Audio() { return *game.Scene().GetSystem<engine::AudioSystem>(); }

    HeadlessGame game;
    test::AudioLog log;
};

// Advances one frame at a time for at most `seconds`. The condition is asked before each frame, so
// one that already holds costs no time, and once more at the end, so one that comes true in the
// last frame still counts.
template <class Done>
bool RunUntil(HeadlessGame& game, Done done, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds / FRAME) && !done(); ++f) game.Frames(1);
    return done();
}

// `striker` faces down onto `target` just below it and strikes; the strike lands within 0.5 s.
void Strike(HeadlessGame& game, Human& striker, Human& target, Vector2 at) {
    // The two end up 1.6 units apart, with `at` halfway between them.
    striker.GetTransform().SetPosition({at.x, at.y + 0.8f, 0});
    target.GetTransform().SetPosition({at.x, at.y - 0.8f, 0});
    // Any speed the target still had would carry it away from the spot before the strike lands.
    target.rgbd->SetVelocity({});
    striker.body->SetLocalRotation(360);
    striker.Attack(false);
    game.Seconds(0.5f);
}

// Holds the camera still over `at`.
void PinTheCamera(HeadlessGame& game, Vector2 at) {
    engine::FollowCamera& follow = *game.Director().followCamera;
    // Switched off before the camera is placed; a camera still following would leave the spot on
    // the next frame.
    follow.SetEnabled(false);
    follow.GetTransform().SetPosition({at.x, at.y, 0});
}

// Needs a running game with at least one mole, since neither the instance nor the list is checked.
Mole& FirstMole() { return *AIManager::Instance->moles.front(); }

Diglet& FirstWorm(HeadlessGame& game) {
    return *game.Pools().GetObjectPool("Diglet")->objectList.front()->GetComponent<Diglet>();
}

// Looks at the panel's direct children only and throws when none has the name, which lets tests
// use it with EXPECT_NO_THROW as a check that a widget exists.
engine::Object& WidgetOf(const Panel& panel, const std::string& name) {
    for (engine::Transform* child : panel.GetObject().transform.Children())
        if (child->GetObject().name == name) return child->GetObject();
    throw std::runtime_error("no " + name + " on " + panel.GetObject().name);
}

engine::Object& MuteButtonOf(const Panel& panel) { return WidgetOf(panel, "muteButton"); }

// Each case gets a fresh game, so no sound or state carries over from the one before. The cue must
// play exactly once and with a gain above 0.3, and the game-over cue must stay silent, which shows
// that the player survived the action.
TEST(SoundCues, WhatThePlayerDoesSoundsItsCueInFull) {
    const struct {
        const char* name;
        std::function<void(HeadlessGame&)> act;
        SoundId sound;
    } cases[] = {
        {"swing", [](HeadlessGame& g) { g.Player().Attack(false); }, SoundId::Swing},
        {"sprint", [](HeadlessGame& g) { g.Player().Sprint(); }, SoundId::Sprint},
        {"pick-up",
         [](HeadlessGame& g) {
             // The piece appears right where the player stands, and the 0.2 s give the game time
             // to notice the contact.
             g.Pools().Spawn("Piece", g.Player().GetTransform().Position(), 0.0f);
             g.Seconds(0.2f);
         },
         SoundId::PickUp},
        {"worm", [](HeadlessGame& g) { FirstWorm(g).Die(&g.Player()); }, SoundId::WormPop},
        {"mole", [](HeadlessGame& g) { FirstMole().TakeDamage(&g.Player()); }, SoundId::Hit},
        {"kill", [](HeadlessGame& g) { Strike(g, g.Player(), *g.Bots().front(), {0, 0}); }, SoundId::Kill},
    };
    for (const auto& c : cases) {
        Heard heard;
        heard.game.StartMatch();
        Human* bot = heard.game.Bots().front();
        heard.game.ClearField({bot});
        // The one bot kept on the field waits far away so that it cannot disturb the other cases;
        // the kill case fetches it back through Strike.
        bot->GetTransform().SetPosition({40, 40, 0});
        // Drops what the start of the match has played, so that only the action is counted.
        heard.log.plays.clear();
        c.act(heard.game);
        EXPECT_EQ(heard.Plays(c.sound), 1) << c.name;
        EXPECT_GT(heard.LastGain(c.sound), 0.3f) << c.name;
        EXPECT_EQ(heard.Plays(SoundId::GameOver), 0) << c.name;
    }
}

TEST(SoundCues, KillsInARowRingTheComboUpItsSteps) {
    Heard heard;
    heard.game.StartMatch();
    const std::vector<Human*> bots = heard.game.Bots();
    heard.game.ClearField({bots[0], bots[1], bots[2], bots[3]});
    // The waiting bots stand out of the hammer's way, so each strike can fell only its own target.
    // The first bot needs no move, as Strike places it at once.
    for (Human* bot : {bots[1], bots[2], bots[3]}) bot->GetTransform().SetPosition({40, 40, 0});
    heard.log.plays.clear();
    // Strike runs half a second each time, so the four kills follow one another within about two
    // seconds and stay in one row.
    for (size_t k = 0; k < 4; ++k) Strike(heard.game, heard.game.Player(), *bots[k], {0, 0});
    EXPECT_EQ(heard.Plays(SoundId::Kill), 4);
    std::vector<int> steps;
    for (const auto& [id, gain] : heard.log.plays)
        if (id >= static_cast<int>(SoundId::ComboFirst)) steps.push_back(id - static_cast<int>(SoundId::ComboFirst));
    // The steps are numbered from ComboFirst upwards: kill one rings nothing extra, and kills two,
    // three and four give 0, 1 and 2. Reading them this way relies on the other cues played here
    // having lower numbers than ComboFirst.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2})) << "the second kill rings the first step";
}

TEST(SoundCues, ThePlayersKnockOutSoundsTheGameOverAndTheDeadPanelBringsTheMenuMusicBack) {
    Heard heard;
    // log.music keeps the whole history of tracks, so comparing the full list also catches a track
    // started twice or in between.
    EXPECT_EQ(heard.log.music, std::vector<int>{static_cast<int>(SoundId::MenuMusic)});
    heard.game.StartMatch();
    EXPECT_EQ(heard.log.music.back(), static_cast<int>(SoundId::MatchMusic));
    Human& bot = *heard.game.Bots().front();
    heard.game.ClearField({&bot});
    Strike(heard.game, bot, heard.game.Player(), {0, 0});
    ASSERT_TRUE(heard.game.Player().isDead);
    EXPECT_EQ(heard.Plays(SoundId::GameOver), 1);
    // The player's fall sounds the ordinary kill cue as well as the game over.
    EXPECT_EQ(heard.Plays(SoundId::Kill), 1);
    ASSERT_TRUE(RunUntil(heard.game, [] { return UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Dead; }, 4.0f));
    EXPECT_EQ(heard.log.music, (std::vector<int>{static_cast<int>(SoundId::MenuMusic), static_cast<int>(SoundId::MatchMusic),
                                                 static_cast<int>(SoundId::MenuMusic)}));
}

TEST(SoundCues, WhatBotsAndMolesDoIsHeardOnlyNearTheCameraQuieterFartherOff) {
    struct Hearing {
        int plays;
        float gain;
    };
    // Each event happens `distance` units from the camera; what is heard of it.
    const auto killAt = [](float distance) {
        // A new game for every distance, so the three hearings differ in nothing but where the
        // event happens.
        Heard heard;
        heard.game.StartMatch();
        const std::vector<Human*> bots = heard.game.Bots();
        heard.game.ClearField({bots[0], bots[1]});
        // The player is sent far off while the camera stays at the centre, so what is heard
        // depends on the camera and not on the player's place.
        heard.game.Player().GetTransform().SetPosition({-40, -40, 0});
        PinTheCamera(heard.game, {0, 0});
        heard.log.plays.clear();
        Strike(heard.game, *bots[0], *bots[1], {distance, 0});
        return Hearing{heard.Plays(SoundId::Kill), heard.LastGain(SoundId::Kill)};
    };
    const auto moleAt = [](float distance) {
        Heard heard;
        heard.game.StartMatch();
        heard.game.ClearField();
        Mole& mole = FirstMole();
        // Puts the timer two frames before the warning is due: one frame passes here, and the four
        // frames run after the log is cleared carry it past the mark.
        mole.stopTimer = Mole::WARNING_TIME + 2 * FRAME;
        heard.game.Frames(1);
        const Vector2 at = mole.GetTransform().Position().XY();
        // The camera is moved instead of the mole: standing `distance` units to the left gives the
        // wanted gap without disturbing the mole.
        PinTheCamera(heard.game, {at.x - distance, at.y});
        heard.log.plays.clear();
        heard.game.Frames(4);
        return Hearing{heard.Plays(SoundId::MoleWarning), heard.LastGain(SoundId::MoleWarning)};
    };
    // The two lambdas have different types, so both are wrapped in std::function to go through the
    // same loop.
    for (const auto& [name, hear] : {std::pair<const char*, std::function<Hearing(float)>>{"kill", killAt},
                                     std::pair<const char*, std::function<Hearing(float)>>{"mole warning", moleAt}}) {
        // Two distances within hearing, to compare their gains, and one well outside, where the
        // cue must not be played at all instead of being played at zero gain.
        const Hearing near = hear(1.0f), farther = hear(6.0f), far = hear(45.0f);
        EXPECT_EQ(near.plays, 1) << name;
        EXPECT_EQ(farther.plays, 1) << name;
        EXPECT_GT(near.gain, farther.gain) << name;
        EXPECT_GT(farther.gain, 0.0f) << name;
        EXPECT_EQ(far.plays, 0) << name << ": out of hearing";
    }
}

TEST(SoundCues, ASurfacingMoleBurstsAndThrowsThePlayerWithAThud) {
    Heard heard(HeadlessGameOptions().Seed(3));
    heard.game.StartMatch();
    heard.game.ClearField();
    Mole& mole = FirstMole();
    Human& player = heard.game.Player();
    // The test needs the mole to have stopped before the player is put beside it; 11 s is the
    // longest wait allowed for that.
    ASSERT_TRUE(RunUntil(heard.game, [&] { return mole.isStopped; }, 11.0f));
    // An offset of 0.4 and 0.3 puts the player half a unit from the mole's centre, close enough to
    // be thrown when it surfaces.
    player.rgbd->MovePosition(mole.GetTransform().Position().XY() + Vector2{0.4f, 0.3f});
    // Cleared after the wait, so earlier sounds of the match do not add to the two counts below.
    heard.log.plays.clear();
    ASSERT_TRUE(RunUntil(heard.game, [&] { return player.isPlayingPushEffect; }, 2.0f));
    EXPECT_EQ(heard.Plays(SoundId::MoleSurface), 1);
    EXPECT_EQ(heard.Plays(SoundId::Hit), 1) << "thrown back";
}

TEST(SoundCues, MenuButtonsClickTheMatchsButtonsSoundWhatTheyDo) {
    Heard heard;
    const GamePanel& hud = *UIManager::Instance->gamePanel;
    // This button starts the match, so the one click also brings the Game panel to the top, as the
    // next check requires.
    heard.game.Click(UIManager::Instance->firstPanel->defaultButton->GetObject());
    ASSERT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Game);
    EXPECT_EQ(heard.Plays(SoundId::Click), 1);
    heard.game.Frames(1);
    heard.game.Click(hud.attackButton->GetObject());
    EXPECT_EQ(heard.Plays(SoundId::Swing), 1);
    // The count is still the 1 from the menu's button: the strike button sounds the swing in place
    // of a click.
    EXPECT_EQ(heard.Plays(SoundId::Click), 1) << "no click for the strike button";
}

TEST(SoundCues, ANewSkinIsAnnouncedWithAFanfareOverTheMenuMusic) {
    Heard heard;
    heard.game.StartMatch();
    SaveManager& save = *SaveManager::Instance;
    // Writing the state directly only prepares the total; the step to 15 goes through
    // AddTotalKillCount as in a match.
    save.state.totalKillCount = 14;  // one more kill unlocks a skin
    save.AddTotalKillCount(1);
    heard.game.ClearField();
    heard.game.Player().Die({0, 0, 0}, "Rex");
    ASSERT_TRUE(RunUntil(heard.game, [] { return UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::SkinUnlock; }, 4.0f));
    EXPECT_EQ(heard.Plays(SoundId::NewSkin), 1);
    EXPECT_EQ(heard.log.music.back(), static_cast<int>(SoundId::MenuMusic));
}

TEST(SoundMute, TheKeyMMutesAndUnmutesTheMatchAndTheMenus) {
    Heard heard;
    engine::AudioSystem& audio = heard.Audio();
    heard.game.TapKey(engine::Key::M);
    EXPECT_TRUE(audio.IsMuted());
    // log.volumes lists what the output was told, while Volume() keeps the chosen setting. Muting
    // sends 0 without changing that setting, which is why unmuting below can return to it.
    EXPECT_EQ(heard.log.volumes.back(), 0.0f);
    heard.game.StartMatch();
    heard.log.plays.clear();
    heard.game.Player().Attack(false);
    // A muted cue does not reach the output at all, so the list stays empty instead of holding a
    // play with gain 0.
    EXPECT_TRUE(heard.log.plays.empty()) << "muted: nothing plays";
    heard.game.TapKey(engine::Key::M);
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_EQ(heard.log.volumes.back(), audio.Volume());
}

// While the field is being edited, the key goes into the name, and the mute shortcut must not
// react to it.
TEST(SoundMute, WhileANameIsTypedMIsALetterOfIt) {
    Heard heard;
    engine::InputField& field = *heard.game.Director().mainSceneInputField;
    heard.game.Click(field.GetObject());
    ASSERT_TRUE(field.IsEditing());
    heard.game.TapKey(engine::Key::M);
    EXPECT_FALSE(heard.Audio().IsMuted());
}

TEST(SoundMute, TheMenusButtonShowsAndTogglesTheMuteWhichTheNextSessionKeeps) {
    // Declared outside the block so that the folder outlives the first game and is still there for
    // the second.
    const engine::test::TempDir data;
    {
        Heard heard(HeadlessGameOptions().DataDir(data.Path()));
        engine::Object& button = MuteButtonOf(*UIManager::Instance->firstPanel);
        const MuteButton& mute = *button.GetComponent<MuteButton>();
        heard.game.Frames(1);
        // The icon's look is recognised by its number of shapes: as many as audibleShapes when
        // sound is on, as many as mutedShapes when it is off.
        EXPECT_EQ(mute.icon->shapes.size(), mute.audibleShapes.size());
        heard.game.Click(button);
        EXPECT_TRUE(heard.Audio().IsMuted());
        EXPECT_EQ(mute.icon->shapes.size(), mute.mutedShapes.size());
        heard.game.Click(button);
        EXPECT_FALSE(heard.Audio().IsMuted());
        EXPECT_EQ(heard.log.plays.back().first, static_cast<int>(SoundId::Click)) << "unmuting says so with a click";
        // A volume other than the default, with the mute on top, lets the next launch show that
        // both are kept, each on its own.
        heard.Audio().SetVolume(0.3f);
        heard.game.TapKey(engine::Key::M);
        ASSERT_TRUE(heard.game.Session().SavePreferences());
    }
    Heard next(HeadlessGameOptions().DataDir(data.Path()));
    EXPECT_TRUE(next.Audio().IsMuted());
    EXPECT_FLOAT_EQ(next.Audio().Volume(), 0.3f);
    // Exactly one entry: the stored mute already applies to the first volume the output receives,
    // so 0.3 is never sent before the silence.
    EXPECT_EQ(next.log.volumes, std::vector<float>{0.0f}) << "the output starts silent";
    const MuteButton& mute = *MuteButtonOf(*UIManager::Instance->firstPanel).GetComponent<MuteButton>();
    next.game.Frames(1);
    EXPECT_EQ(mute.icon->shapes.size(), mute.mutedShapes.size());
    EXPECT_NO_THROW(MuteButtonOf(*UIManager::Instance->deadPanel)) << "the dead panel has one too";
}

// Each step from the volume before it: the menus' buttons and the keys, a tenth at a time,
// held within 0 and 1; the meter lights a pip per fifth.
TEST(SoundVolume, TheButtonsAndKeysStepTheVolumeTheMeterShowsItAndTheNextSessionKeepsIt) {
    const engine::test::TempDir data;
    // Returns an action that looks the button up only when it runs, because the panel belongs to
    // the game alive at that time.
    const auto press = [](const char* button) {
        return [button](HeadlessGame& g) { g.Click(WidgetOf(*UIManager::Instance->firstPanel, button)); };
    };
    const auto tap = [](engine::Key key) { return [key](HeadlessGame& g) { g.TapKey(key); }; };
    const struct {
        const char* what;
        std::function<void(HeadlessGame&)> act;
        // The volume expected after this step. The steps build on each other, so their order
        // matters: the first + gives 0.9 only because the default is 0.8.
        float volume;
        // The number of lit pips is the volume times five, rounded up: 0.9 gives 4.5 and so 5, 0.7
        // gives 3.5 and so 4, and 0.6 gives 3.
        size_t lit;
    } steps[] = {
        {"the + button", press("volumeUp"), 0.9f, 5},
        {"+ again", press("volumeUp"), 1.0f, 5},
        {"+ at the top", press("volumeUp"), 1.0f, 5},
        {"the - button", press("volumeDown"), 0.9f, 5},
        {"the key -", tap(engine::Key::Minus), 0.8f, 4},
        {"the key [", tap(engine::Key::LeftBracket), 0.7f, 4},
        {"the keypad's -", tap(engine::Key::KeypadMinus), 0.6f, 3},
        {"the key = (the + key)", tap(engine::Key::Equals), 0.7f, 4},
        {"the key ]", tap(engine::Key::RightBracket), 0.8f, 4},
        {"the keypad's +", tap(engine::Key::KeypadPlus), 0.9f, 5},
    };
    {
        Heard heard(HeadlessGameOptions().DataDir(data.Path()));
        const MuteButton& mute = *MuteButtonOf(*UIManager::Instance->firstPanel).GetComponent<MuteButton>();
        // Checked first, because every volume in the table is counted from this starting point.
        ASSERT_FLOAT_EQ(heard.Audio().Volume(), engine::AudioSystem::DEFAULT_VOLUME);
        for (const auto& step : steps) {
            step.act(heard.game);
            // The meter is read only after a frame has passed, so that it has had time to follow
            // the new volume.
            heard.game.Frames(1);
            EXPECT_FLOAT_EQ(heard.Audio().Volume(), step.volume) << step.what;
            EXPECT_FLOAT_EQ(heard.log.volumes.back(), step.volume) << step.what << ": the output follows";
            const size_t lit = static_cast<size_t>(std::count_if(mute.pips.begin(), mute.pips.end(), [](const engine::Image* pip) {
                // A pip counts as lit when it is fully opaque.
                return pip->color.a == 1.0f;
            }));
            EXPECT_EQ(lit, step.lit) << step.what;
        }
        // The table ends at 0.9, so nine taps reach zero and the other three must change nothing.
        for (int i = 0; i < 12; ++i) heard.game.TapKey(engine::Key::Minus);
        EXPECT_FLOAT_EQ(heard.Audio().Volume(), 0.0f) << "held at the bottom";
        heard.game.TapKey(engine::Key::M);
        ASSERT_TRUE(heard.Audio().IsMuted());
        // Starts muted at volume 0, so a single step up has to do two things: lift the mute and
        // raise the volume to 0.1.
        heard.game.TapKey(engine::Key::Equals);
        EXPECT_FALSE(heard.Audio().IsMuted()) << "turning the sound up brings it back";
        EXPECT_FLOAT_EQ(heard.Audio().Volume(), 0.1f);
        heard.game.TapKey(engine::Key::M);
        // The step down still changes the volume under the mute, from 0.1 to 0, but must not lift
        // the mute as a step up does.
        heard.game.TapKey(engine::Key::Minus);
        EXPECT_TRUE(heard.Audio().IsMuted()) << "turning it down leaves it muted";
        EXPECT_FLOAT_EQ(heard.Audio().Volume(), 0.0f);
        heard.game.TapKey(engine::Key::M);
        // After unmuting at volume 0, three steps lead to 0.3, a value that differs from the
        // default and so can only come from the saved preferences in the next session.
        for (int i = 0; i < 3; ++i) press("volumeUp")(heard.game);
        EXPECT_NO_THROW(WidgetOf(*UIManager::Instance->deadPanel, "volumeDown")) << "the dead panel has them too";
        ASSERT_TRUE(heard.game.Session().SavePreferences());
    }
    Heard next(HeadlessGameOptions().DataDir(data.Path()));
    EXPECT_FLOAT_EQ(next.Audio().Volume(), 0.3f) << "kept as \"SoundVolume\"";
}

TEST(SoundVolume, PipsLightByFifthsAndNoneWhileMuted) {
    const struct {
        float volume;
        bool muted;
        size_t lit;
    } cases[] = {{0.0f, false, 0}, {0.1f, false, 1}, {0.2f, false, 1}, {0.5f, false, 3}, {0.8f, false, 4},
                 {1.0f, false, 5}, {1.0f, true, 0},  {0.6f, true, 0}};
    // Any volume above zero lights at least one pip: 0.1 gives half a pip, rounded up to 1, while
    // 0.2 is exactly 1. Muting gives 0 whatever the volume is.
    for (const auto& c : cases) EXPECT_EQ(MuteButton::LitPips(c.volume, c.muted), c.lit) << c.volume << " " << c.muted;
}

TEST(SoundVolume, WhileANameIsTypedTheVolumeKeysAreCharactersOfIt) {
    Heard heard;
    engine::InputField& field = *heard.game.Director().mainSceneInputField;
    heard.game.Click(field.GetObject());
    ASSERT_TRUE(field.IsEditing());
    // Only the keys that type a character are tried; a volume still at its default afterwards
    // shows that none of them reached the shortcuts.
    for (const engine::Key key : {engine::Key::Minus, engine::Key::Equals, engine::Key::LeftBracket, engine::Key::RightBracket})
        heard.game.TapKey(key);
    EXPECT_FLOAT_EQ(heard.Audio().Volume(), engine::AudioSystem::DEFAULT_VOLUME);
}

TEST(SoundMute, TheWindowInTheBackgroundIsSilentAndComesBackAtTheVolume) {
    Heard heard;
    heard.game.Scene().SetPaused(true);
    EXPECT_EQ(heard.log.volumes.back(), 0.0f);
    // Pausing silences the output without setting the mute, so the player's own choice is
    // untouched and resuming needs nothing but the volume sent again.
    EXPECT_FALSE(heard.Audio().IsMuted());
    heard.game.Scene().SetPaused(false);
    EXPECT_EQ(heard.log.volumes.back(), heard.Audio().Volume());
}

TEST(SoundCues, EverySoundIsLoadedIntoTheOutputAtStart) {
    const Heard heard;
    ASSERT_EQ(heard.log.loaded.size(), static_cast<size_t>(art::SOUND_COUNT));
    // Each entry pairs a sound's number with its count of samples; a count of zero would mean a
    // cue that is loaded but has nothing to play.
    for (const auto& [id, samples] : heard.log.loaded) EXPECT_GT(samples, 0u) << id;
}

}  // namespace
}  // namespace thumpyard
