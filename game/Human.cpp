/*
 * Runs one fighter, player or bot, from spawn to death: placement, looks, growth, strikes, sprint,
 * knock-back and removal. OnEnable resets the state and starts the polling routines that steer a
 * brain; Update then copies movement from the controller or the brain, picks clips and runs the
 * timers. Timed actions are coroutines that meet Update through shared flags such as isAttacking,
 * canAttack, isSprinting and isDead. headSize and hammerSize are the values the scales on screen
 * are worked out from, so code that changes them must call UpdateBody or UpdateHammer afterwards.
 */
#include "game/Human.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "game/AIManager.h"
#include "game/Brain.h"
#include "game/Field.h"
#include "game/GameManager.h"
#include "game/MatchEvents.h"
#include "game/KillFeel.h"
#include "game/Mole.h"
#include "game/PlayerController.h"
#include "game/PoolManager.h"
#include "game/RunStats.h"
#include "progress/ColorSelector.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"

namespace thumpyard {

using engine::Vector2;
using engine::Vector3;

namespace {

// Dereferences Instance without a test, so a GameManager has to exist before a fighter calls
// anything that goes through here.
GameManager& Director() { return *GameManager::Instance; }

constexpr float POLL_INTERVAL = 0.1f;
constexpr float CROWN_BASE_X = -0.4f;

// FindSlot results are passed in unchecked, so a slot missing from the skeleton is skipped here
// instead of at each call.
void Tint(engine::Slot* slot, const engine::Color& c) {
    if (slot) slot->color = c;
}

}  // namespace

// Adds up the advances of the first half of the name's characters. The first loop counts UTF-8
// characters rather than bytes, so accented letters count once; the second walks half that number.
// With five characters two are measured and the middle one is left out. An empty name or a label
// without a font gives 0.
float HalfNameWidth(const engine::TextMesh& label, const std::string& name) {
    if (!label.font) return 0.0f;
    size_t length = 0;
    for (size_t at = 0; at < name.size(); ++length) engine::Utf8::Next(name, at);
    float width = 0.0f;
    size_t at = 0;
    for (size_t i = 0; i < length / 2; ++i)
        width += label.font->Advance(engine::Utf8::Next(name, at), label.fontSize, label.style) * 0.02f;
    return width;
}

// ---------------------------------------------------------------------------------------------
// Creation and enabling

void Human::Awake() {
    score = 0;
    if (playerName) playerName->sortingOrder = 10;
    if (!brain) brain = GetComponent<Brain>();
    if (!pController) pController = GetComponent<PlayerController>();
    rgbd = GetComponent<engine::Rigidbody2D>();
    if (hammerCollider) hammerParentTransform = hammerCollider->transform.Parent();
    if (IsPlayer() && pController->gameCamera) {
        engine::Transform* rig = pController->gameCamera->GetTransform().Parent();
        if (rig) followCamera = rig->GetObject().GetComponent<engine::FollowCamera>();
    }

    // The authored offsets are stored once, before growth moves anything. UpdateHammer places the
    // parts from these values each time, so repeated calls do not add up to a drift.
    auto remember = [](engine::Transform* t, Vector2& out) {
        if (t) out = t->LocalPosition().XY();
    };
    remember(hammerTransform, initialHammerLocalPosition);
    remember(hammerEffectTransform, initialHammerEffectLocalPosition);
    remember(hammerParentTransform, initialHammerColliderLocalPosition);
    if (bodyAnimation) {
        initialHeadAnimTime = bodyAnimation->timeScale;
        mouthSlot = bodyAnimation->FindSlot("attack_mouth_f0");
        bodySlot = bodyAnimation->FindSlot("body");
        skillIdleEffect = bodyAnimation->FindSlot("idle_skill_effect/idle_skill_f1");
        skillAttackEffect1 = bodyAnimation->FindSlot("attack_skill_effect/attack_skill_f1");
        skillAttackEffect2 = bodyAnimation->FindSlot("attack_skill_effect/attack_skill_f2");
        burstSlot = bodyAnimation->FindSlot("burst/burst_skill_f1");
        hammer2Slot = bodyAnimation->FindSlot("h_hammer_2");
        hammer1Slot = bodyAnimation->FindSlot("hammer_1_skin2");
        handSlot = bodyAnimation->FindSlot("h_hand");
    }

    if (IsPlayer()) humanId = 0;
    else SetRandomSkin();
    if (body) body->GetObject().SetLayer(LAYER_FIGHTER);
}

void Human::OnEnable() {
    // A pool enables each new bot once while filling itself; that visit changes nothing.
    if (!IsPlayer() && !isFirstEnablePassed) {
        isFirstEnablePassed = true;
        return;
    }
    GameManager& gm = Director();
    // The reset has to come before placement: PlaceBot may grow a bot through GainScore, and a
    // later reset would wipe that head start.
    ResetValues();
    for (SkinController* skin : gm.skinsList)
        if (skin->isDefaultSkin) {
            defaultSkin = skin;
            break;
        }
    if (IsPlayer()) PlacePlayer();
    else PlaceBot();
    // Dressing follows placement because PlacePlayer and PlaceBot may both change equippedSkin. A
    // reviving fighter keeps the look it already wears.
    if (!isReviving) DressUp();
    // The random delay of up to two seconds spreads the polling of fighters that are enabled
    // together over different frames.
    StartRoutine(CourutineStarter(GetScene().random.Range(0.0f, 2.0f)));
    // Comes after placement, which may have given a bot a new name and so a new width.
    PlaceRankCursor();
    isFirstEnablePassed = true;
}

void Human::ResetValues() {
    const GameManager& gm = Director();
    // Size tweens of a previous life must not reach into this one.
    if (auto* tweens = GetScene().GetSystem<engine::TweenSystem>()) tweens->KillAll(this);
    score = 0;
    comboTimer = 0.0f;
    tempHitCount = 0;
    // The timer counts upwards, so starting it at the full cooldown means the sprint is ready at
    // once.
    sprintCooldown = gm.sprintCooldown;
    isAttacking = isDead = isSprinting = isGrowingHammerInSprint = isPlayingPushEffect = false;
    canAttack = canUseSprint = true;
    if (rgbd) {
        // Undoes what an interrupted life can leave behind: Attack makes the body kinematic, and
        // Die takes it out of the simulation.
        rgbd->SetKinematic(false);
        rgbd->SetSimulated(true);
    }
    if (hammerAnimator) hammerAnimator->SetEnabled(true);
    if (bodyAnimation) bodyAnimation->timeScale = 1.0f;
    StartRoutine(ResetAnimations());
    if (playerName) playerName->color = nameColor;
    movementSpeed = gm.maxHumanMovementSpeed;
    if (body) body->SetLocalScale({1.0f, 1.0f, 1.0f});
    hammerSize = gm.minHammerSize;
    headSize = gm.minHeadSize;
    if (bodyCollider) {
        bodyCollider->SetEnabled(true);
        bodyCollider->GetObject().SetActive(true);
    }
    if (dieEffect) dieEffect->SetActive(false);
    if (hitEffectAnimation) hitEffectAnimation->GetObject().SetActive(false);
    if (hammerCollider) hammerCollider->SetActive(false);
    if (stunAnimObject) stunAnimObject->SetActive(false);
    // Needs headSize and hammerSize set above, since the hammer's scale is the ratio of the two.
    UpdateHammer();
    if (IsPlayer()) {
        GameManager& director = Director();
        director.playerHammerSize = gm.minHammerSize;
        director.playerHeadSize = gm.minHeadSize;
        if (bonusScoreText) bonusScoreText->GetObject().SetActive(false);
        if (pController->gameCamera) pController->gameCamera->GetTransform().SetLocalPosition(gm.cameraFirstPosition);
    }
}

Vector2 Human::DrawSpawnPoint() const { return Director().RandomFieldPoint(FIGHTER_SPAWN_MARGIN, 0.0f).XY(); }

void Human::PlaceBot() {
    engine::Random& random = GetScene().random;
    // Integer ranges leave out the upper bound, as the indexing in SetRandomName relies on. Values
    // 0 to 4 out of 100 give a new name and skin in 5% of spawns; otherwise the bot returns as it
    // was.
    if (random.Range(0, 100) <= 4) {
        SetRandomName();
        SetRandomSkin();
    }
    const GameManager& gm = Director();
    // Four spawns in ten start partly grown. No kill is counted, so this touches neither the combo
    // nor the kill statistics.
    if (random.Range(0, 10) <= 3)
        GainScore(random.Range(5.0f * gm.minHammerSize, 2.0f * gm.minHammerSize * gm.killCountToReachMax), false, false);

    // The director refuses a field too small for this search at start-up, so it always ends.
    Vector2 p = DrawSpawnPoint();
    const Human* player = gm.player;
    if (player && player->GetObject().ActiveInHierarchy()) {
        const Vector2 pp = player->Position2D();
        // A point is refused only when it is close on both axes, which keeps a square around the
        // player free. A bot level with the player but far to the side is accepted.
        while (std::fabs(p.x - pp.x) < PLAYER_CLEARANCE && std::fabs(p.y - pp.y) < PLAYER_CLEARANCE)
            p = DrawSpawnPoint();
    }
    GetTransform().SetPosition({p.x, p.y, GetTransform().Position().z});
}

void Human::PlacePlayer() {
    GameManager& gm = Director();
    colorId = SaveManager::Instance ? SaveManager::Instance->state.defaultSkinColorId : 0;
    // The default skin stands unless the save names another one that is found in the list, so an
    // unknown or empty saved name falls back to it.
    equippedSkin = defaultSkin;
    if (SaveManager::Instance) {
        const auto& wanted = SaveManager::Instance->state.equippedSkinName;
        if (wanted && !wanted->empty() && (!defaultSkin || *wanted != defaultSkin->bodySkinName))
            for (SkinController* skin : gm.skinsList)
                if (skin->bodySkinName == *wanted) {
                    equippedSkin = skin;
                    break;
                }
    }
    // A random skin is for the match it was asked for; the next Play wears the equipped one.
    if (playWithRandomSkin) {
        SetRandomSkin();
        playWithRandomSkin = false;
    }

    SearchPlayerSpawnPoint();
    GetTransform().SetPosition({newPosition.x, newPosition.y, GetTransform().Position().z});
    // The match opens with the camera over the player, not gliding in from the spectator's bot;
    // from the next frame on it follows with its own damping.
    if (followCamera) {
        followCamera->target = &GetTransform();
        followCamera->SnapToTarget();
    }

    // The search may settle for a crowded point after its last try, so bots still inside the clear
    // radius are sent back to the pool.
    for (Human* other : gm.humans) {
        if (other == this || !other->GetObject().ActiveInHierarchy()) continue;
        if (Vector2::Distance(other->Position2D(), newPosition) < PLAYER_SPAWN_CLEAR_RADIUS)
            PoolManager::Instance->Despawn(other->GetObject());
    }
    // Update counts this up to immunityCooldown, so the count starts anew with each placement of
    // the player.
    immunityTimer = 0.0f;
}

void Human::SearchPlayerSpawnPoint() {
    auto drawAndMeasure = [this] {
        newPosition = DrawSpawnPoint();
        FindClosestHuman(newPosition);
        FindClosestMole(newPosition);
    };
    drawAndMeasure();
    tryCount = 0;
    canSpawn = false;
    // Prefer 14 units of room; after 75 tries settle for 9; after 150 take what we have.
    while (!canSpawn) {
        // The counter bounds the loop whatever the distances are. From try 76 on a round can draw
        // twice: the 14-unit test redraws first, and the 9-unit test then judges the newest point.
        // Try 151 accepts the last point drawn.
        ++tryCount;
        if (dist < 14.0f) drawAndMeasure();
        else canSpawn = true;
        if (tryCount >= 76) {
            if (dist < 9.0f) drawAndMeasure();
            else canSpawn = true;
            if (tryCount >= 151) canSpawn = true;
        }
    }
}

void Human::FindClosestHuman(Vector2 tempPosition) {
    const auto& humans = Director().humans;
    // front() on an empty vector is undefined, so an empty list returns first and leaves dist as
    // it was.
    if (humans.empty()) return;
    dist = Vector2::Distance(tempPosition, humans.front()->Position2D());
    for (size_t i = 1; i < humans.size(); ++i) dist = std::min(dist, Vector2::Distance(tempPosition, humans[i]->Position2D()));
}

void Human::FindClosestMole(Vector2 tempPosition) {
    if (!AIManager::Instance) return;
    const auto& moles = AIManager::Instance->moles;
    if (moles.empty()) return;
    auto distanceTo = [&](const Mole* m) { return Vector2::Distance(tempPosition, m->GetTransform().Position().XY()); };
    dist = distanceTo(moles.front());
    for (size_t i = 1; i < moles.size(); ++i) dist = std::min(dist, distanceTo(moles[i]));
}

void Human::DressUp() {
    // Covers a fighter for whom no skin was chosen. If there is no default skin either, the
    // palette colours are still applied below.
    if (!equippedSkin) equippedSkin = defaultSkin;
    if (bodyAnimation && equippedSkin) {
        bodyAnimation->SetSkin(equippedSkin->bodySkinName);
        // The slots go back to the setup pose before the tints are applied, so that the reset
        // cannot overwrite the new colours.
        bodyAnimation->SetSlotsToSetupPose();
    }
    if (!equippedSkin || equippedSkin->isDefaultSkin) TintDefaultSkin();
    else TintSkin(*equippedSkin);
    // Only the hue follows the fighter; the hit-box keeps its own transparency.
    if (IsPlayer() && hammerHitBox) hammerHitBox->color = humanColor.WithAlpha(hammerHitBox->color.a);
    if (hitEffectAnimation) hitEffectAnimation->color = humanColor;
}

void Human::TintDefaultSkin() {
    const GameManager& gm = Director();
    // The index is worked out anew from each list's own size, because one colorId serves several
    // palettes. An empty palette gives white.
    const auto pick = [this](const std::vector<engine::Color>& list) {
        return list.empty() ? engine::Color::White() : list[ColorSelector::PaletteIndex(colorId, list.size())];
    };
    humanColor = pick(gm.humanColorList);
    mouthColor = pick(gm.mouthColorList);
    hammerColor = humanColor;
    Tint(mouthSlot, mouthColor);
    Tint(bodySlot, humanColor);
    for (engine::Slot* s : {skillIdleEffect, skillAttackEffect1, skillAttackEffect2, burstSlot, hammer1Slot, hammer2Slot, handSlot})
        Tint(s, hammerColor);
    if (IsPlayer()) {
        pController->sprintBarTint = pick(gm.sprintBarColorList);
        pController->sprintIconTint = pick(gm.sprintIconColorList);
    }
}

void Human::TintSkin(const SkinController& skin) {
    // humanColor is more than a tint: DressUp passes it to the hit effect and DivideIntoPieces to
    // the burst, so both skin paths have to set it.
    humanColor = skin.skinColor;
    Tint(mouthSlot, skin.mouthColor);
    Tint(bodySlot, skin.skinColor);
    // Only these two skins take a tinted hammer; the others keep the colours of their art.
    if (skin.bodySkinName == "cowboy" || skin.bodySkinName == "pirate")
        for (engine::Slot* s : {hammer1Slot, hammer2Slot, handSlot}) Tint(s, skin.hammerColor);
    for (engine::Slot* s : {skillIdleEffect, skillAttackEffect1, skillAttackEffect2, burstSlot}) Tint(s, skin.hammerColor);
    if (IsPlayer()) {
        pController->sprintBarTint = skin.skillBarColor;
        pController->sprintIconTint = skin.skillIconColor;
    }
}

void Human::PlaceRankCursor() {
    if (!firstRankCursor || !playerName) return;
    engine::Transform& t = firstRankCursor->transform;
    // The cursor moves left by half the name's width, so a half width of 0.6 puts it at -0.4 - 0.6
    // = -1.0. The x is set outright, not added to, so calling this again for the same name changes
    // nothing.
    t.SetLocalPosition(t.LocalPosition().WithX(CROWN_BASE_X - HalfNameWidth(*playerName, humanName)));
}

// ---------------------------------------------------------------------------------------------
// Names and skins

void Human::SetName(const std::string& jellyname) {
    // The object's name matters beyond the label: the hammer passes it to Die as the killer's
    // name.
    GetObject().name = jellyname;
    humanName = jellyname;
    if (playerName) playerName->text = jellyname;
}

void Human::SetRandomName() {
    auto& names = Director().pNames;
    // An exhausted list reuses the current name rather than leaving a bot nameless.
    if (names.empty()) return;
    const int i = GetScene().random.Range(0, static_cast<int>(names.size()));
    SetName(names[static_cast<size_t>(i)]);
    // Taking the name out of the shared list keeps it from being drawn a second time.
    names.erase(names.begin() + i);
}

void Human::SetRandomSkin() {
    GameManager& gm = Director();
    // Draws 0 to 76, and the limits below work as weights: 11 values for the default skin, 10 each
    // for the next four, 8 for the viking, 9 each for the pirate and the cowboy. Shifting one
    // limit changes the odds of both neighbours.
    skinId = GetScene().random.Range(0, 77);
    const char* wanted = nullptr;
    if (skinId <= 10) wanted = nullptr;  // the default skin
    else if (skinId <= 20) wanted = "laundryMan";
    else if (skinId <= 30) wanted = "illusionist";
    else if (skinId <= 40) wanted = "cook";
    else if (skinId <= 50) wanted = "metalHead";
    else if (skinId <= 58) wanted = "viking";
    else if (skinId <= 67) wanted = "pirate";
    else wanted = "cowboy";
    // If the wanted skin is not in the list, equippedSkin keeps its earlier value.
    for (SkinController* skin : gm.skinsList) {
        const bool match = wanted ? skin->bodySkinName == wanted : skin->isDefaultSkin;
        if (match) {
            equippedSkin = skin;
            break;
        }
    }
    // Only the default skin takes its colours from the palettes, so only it needs a new colorId.
    if (!wanted) colorId = gm.GetRandomColorId();
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Human::Update() {
    // Death stops all of this at once, including the sprint and combo timers; ResetValues sets
    // them again for the next life.
    if (isDead) return;
    const GameManager& gm = Director();
    const float dt = GetScene().time.deltaTime;

    if (IsPlayer()) {
        velocity = pController->velocity;
        lastDirection = pController->lastDirection;
        if (immunityTimer < gm.immunityCooldown) immunityTimer += dt;
    } else if (brain) {
        direction = brain->newDirection;
        lastDirection = brain->lastDirection;
        velocity = brain->velocity;
    }

    UpdateAnimations();

    // Sprint zeroes the timer and clears canUseSprint, so the recharge already runs while the
    // sprint itself lasts.
    if (!canUseSprint) {
        sprintCooldown += dt;
        if (sprintCooldown >= gm.sprintCooldown) {
            sprintCooldown = gm.sprintCooldown;
            canUseSprint = true;
        }
    }

    // Speed falls in a straight line as the hammer grows: full speed at the smallest hammer, the
    // minimum at the largest, the middle value halfway. It is left alone during a sprint, because
    // SprintStopper multiplies movementSpeed once and a new value here would undo that. Equal size
    // limits give full speed instead of a division by zero.
    if (!isSprinting) {
        const float range = gm.maxHammerSize - gm.minHammerSize;
        const float t = range > 0.0f ? (gm.maxHammerSize - hammerSize) / range : 1.0f;
        movementSpeed = gm.minHumanMovementSpeed + (gm.maxHumanMovementSpeed - gm.minHumanMovementSpeed) * t;
    }

    // Each kill refills this timer in GainScore; when it runs out the next kill starts a new combo
    // from 1.
    if (comboTimer > 0.0f) {
        comboTimer -= dt;
        if (comboTimer <= 0.0f) {
            comboTimer = 0.0f;
            tempHitCount = 0;
        }
    }
}

bool Human::AnyArtOnScreen() const {
    // The death effect counts as well, so a fighter's animation is not frozen while its effect can
    // still be seen.
    const bool dieEffectShown = hitEffectAnimation && hitEffectAnimation->GetObject().ActiveInHierarchy() &&
                                hitEffectAnimation->IsVisible();
    return (bodyAnimation && bodyAnimation->IsVisible()) || dieEffectShown || (hammerHitBox && hammerHitBox->IsVisible());
}

void Human::UpdateAnimations() {
    if (!bodyAnimation || !bodyAnimation->HasState()) return;
    engine::AnimationState& state = bodyAnimation->State();
    if (!AnyArtOnScreen()) {
        // Off screen nothing is drawn: drop the tracks and freeze until seen again.
        state.ClearTracks();
        bodyAnimation->animating = false;
        return;
    }
    bodyAnimation->animating = true;
    // During a strike both tracks belong to Attack, and AttackComplete hands them back. Choosing
    // clips here would cut the blow short.
    if (isAttacking) return;

    auto playing = [&state](int track, std::string_view name) {
        const engine::TrackEntry* e = state.GetCurrent(track);
        return e && e->name == name;
    };
    if (isPlayingPushEffect) {
        // Clears walking and idle clips left from before the push, so the fighter does not seem to
        // run while it slides.
        if (playing(0, "body_run") || playing(0, "body_idle")) state.ClearTracks();
        if (stunAnimObject) stunAnimObject->SetActive(true);
        if (playing(1, "hammer_idle") || playing(1, "hammer_idle_with_skill")) state.ClearTracks();
        return;
    }

    // Exact comparison with zero is enough to tell standing from moving; without a rigid body the
    // fighter counts as moving.
    const bool still = rgbd && rgbd->Velocity() == Vector2{};
    const char* bodyClip = still ? "body_idle" : "body_run";
    // A finished strike counts as an empty track, so the walk or idle bob comes back after it.
    const engine::TrackEntry* body = state.GetCurrent(0);
    const bool bodyDone = body && !body->loop && body->IsComplete();
    // A clip is set only when the track is empty, finished or showing the opposite one. Setting it
    // each frame would restart the loop and hold it on its first pose.
    if (!body || bodyDone || playing(0, still ? "body_run" : "body_idle")) state.SetAnimation(0, bodyClip, true);
    if (!isSprinting) {
        if (bodyAnimation->timeScale != 1.0f) bodyAnimation->timeScale = 1.0f;
        if (!playing(1, "hammer_idle")) state.SetAnimation(1, "hammer_idle", false);
    } else if (!state.GetCurrent(1) || (canAttack && !playing(1, "hammer_idle_with_skill"))) {
        // While canAttack is false the opening clip of the sprint is still playing, so it is
        // replaced only after the lock ends or when the track is empty.
        state.SetAnimation(1, "hammer_idle_with_skill", true);
    }
    if (stunAnimObject && stunAnimObject->ActiveSelf()) stunAnimObject->SetActive(false);
}

// Standing exactly on a limit does not count as a hit. PushEffect uses this to end its glide.
bool Human::isHitBorder() const {
    const GameManager& gm = Director();
    const Vector3 p = GetTransform().Position();
    return p.x < gm.min_x_position || p.x > gm.max_x_position || p.y < gm.min_y_position || p.y > gm.max_y_position;
}

Vector2 Human::Position2D() const { return GetTransform().Position().XY(); }

// ---------------------------------------------------------------------------------------------
// Scoring and growth

void Human::GainScore(float enemySize, bool killScore, bool /*canShowGainedScore*/) {
    GameManager& gm = Director();
    // Points follow the size of the victim's hammer: size 2 gives 150. The fraction is cut off
    // when added to the score.
    const float gained = 75.0f * enemySize;
    score += static_cast<int>(gained);
    // The body must grow first, because UpdateHammer divides by the new headSize.
    GrowBody(enemySize);
    GrowHammer(enemySize);
    if (killScore) {
        ++tempHitCount;
        comboTimer = gm.initialComboTimer;
        if (IsPlayer() && tempHitCount >= 2) {
            if (tempHitCount > pController->maxComboCount) {
                pController->maxComboCount = tempHitCount;
                gm.playerMaxCombo = tempHitCount;
                if (gm.playerboardComboText) gm.playerboardComboText->text = std::to_string(tempHitCount);
            }
            // From the second kill of a combo the player earns extra here and again further down.
            // A third kill on a size 2 hammer gives 150, then 30, then 20 * 3 - 20 = 40, so 220 in
            // all.
            score += 10 * tempHitCount;
            if (UIManager::Instance && UIManager::Instance->gamePanel)
                UIManager::Instance->gamePanel->ComboIndicatorAnim(static_cast<float>(tempHitCount));
        }
    }
    if (!IsPlayer()) return;
    if (killScore) {
        if (auto* feel = GetComponent<KillFeel>()) feel->OnKill();
        ++gm.playerKillCount;
        if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->playerKills;
        if (SaveManager::Instance) SaveManager::Instance->AddTotalKillCount(1);
        // The bonus on the label rises by 20 with each kill in the combo, reaches 180 at the tenth
        // and stays at 200 from the eleventh on.
        const float shown = tempHitCount <= 10 ? gained + 20.0f * static_cast<float>(tempHitCount - 1) : gained + 200.0f;
        if (bonusScoreText) bonusScoreText->text = "+" + std::to_string(static_cast<int>(shown));
        score += 20 * tempHitCount - 20;
        // A label still fading from the last kill is stopped first, or two routines would lower
        // the same alpha and move the same text.
        StopRoutine(bonusLabelRoutine);
        bonusLabelRoutine = StartRoutine(BonusScoreTextAnim());
    }
    gm.playerScore = score;
}

void Human::GrowBody(float gainedEnemySize) {
    GameManager& gm = Director();
    // Victims whose sizes add up to killCountToReachMax carry the head from its smallest to its
    // largest size. With sizes from 1 to 2 and a count of 20, a victim of size 1 adds 0.05.
    headSize += (gm.maxHeadSize - gm.minHeadSize) * gainedEnemySize / gm.killCountToReachMax;
    // A sprint enlarges the size itself, so its limit is raised by the same factor; the normal
    // limit would cut the enlarged head back at the first kill.
    const float cap = isSprinting ? gm.maxHeadSize * gm.sprintHeadSizeConstant : gm.maxHeadSize;
    headSize = std::min(headSize, cap);
    if (IsPlayer()) gm.playerHeadSize = headSize;
    UpdateBody();
}

void Human::GrowHammer(float gainedEnemySize) {
    GameManager& gm = Director();
    hammerSize += (gm.maxHammerSize - gm.minHammerSize) * gainedEnemySize / gm.killCountToReachMax;
    const float cap = isSprinting ? gm.maxHammerSize * gm.sprintHammerSizeConstant : gm.maxHammerSize;
    hammerSize = std::min(hammerSize, cap);
    if (IsPlayer()) gm.playerHammerSize = hammerSize;
    // Bots count here too, so this holds the largest hammer any fighter has reached.
    if (auto* stats = GetScene().GetSystem<RunStats>()) stats->maxHammerSize = std::max(stats->maxHammerSize, hammerSize);
    UpdateHammer();
}

void Human::UpdateBody() {
    const Vector3 s{headSize, headSize, headSize};
    if (body) body->SetLocalScale(s);
    if (hitEffectTransform) hitEffectTransform->SetLocalScale(s);
}

void Human::UpdateHammer() {
    // Under a parent scaled by headSize, this ratio makes a part hammerSize large in the end:
    // hammer 1.5 over head 1.2 gives 1.25, and 1.25 * 1.2 is 1.5 again. The shift for that hammer
    // is 0.5 * -0.2 = -0.1, and a hammer of size 1 stays at its authored place.
    const float r = headSize != 0.0f ? hammerSize / headSize : 1.0f;
    const float shift = (hammerSize - 1.0f) * -0.2f;
    auto apply = [&](engine::Transform* t, Vector2 initial) {
        if (!t) return;
        t->SetLocalScale({r, r, r});
        t->SetLocalPosition({initial.x + shift, initial.y, 0.0f});
    };
    apply(hammerTransform, initialHammerLocalPosition);
    apply(hammerEffectTransform, initialHammerEffectLocalPosition);
    apply(hammerParentTransform, initialHammerColliderLocalPosition);
}

// ---------------------------------------------------------------------------------------------
// Routines

engine::Routine Human::ResetAnimations() {
    // The reset can run before the skeleton has its animation state, so the starting clips wait
    // for it.
    co_await engine::WaitUntil([this] { return bodyAnimation && bodyAnimation->HasState(); });
    bodyAnimation->State().SetAnimation(0, "body_idle", true);
    bodyAnimation->State().SetAnimation(1, "hammer_idle", false);
}

engine::Routine Human::CourutineStarter(float time) {
    co_await engine::WaitSeconds(time);
    // The three searches start one poll interval apart, so that one fighter does not run them all
    // in the same frame.
    StartRoutine(GetNearestHuman());
    co_await engine::WaitSeconds(POLL_INTERVAL);
    StartRoutine(GetNearestMole());
    co_await engine::WaitSeconds(POLL_INTERVAL);
    StartRoutine(GetNearestDiglet());
}

engine::Routine Human::GetNearestHuman() {
    while (true) {
        // The wait stands first in the loop so that each continue below still passes through it;
        // otherwise a fighter without a brain would spin here forever.
        co_await engine::WaitSeconds(POLL_INTERVAL);
        if (!brain || !AIManager::Instance || !body) continue;  // a brain of its own: bots and the autopilot
        nearestHuman = AIManager::Instance->RequestClosestHuman(body->Position().XY(), bodyCollider, true);
        // A fighter in reach outranks all other goals. With none, a brain that is farming goes on,
        // while any other state falls back to Idle until another poll changes it.
        if (nearestHuman) brain->state = Brain::AIState::Targetting;
        else if (brain->state != Brain::AIState::Farming) brain->state = Brain::AIState::Idle;
    }
}

engine::Routine Human::GetNearestMole() {
    while (true) {
        co_await engine::WaitSeconds(POLL_INTERVAL);
        if (!brain || !AIManager::Instance) continue;
        nearestMole = AIManager::Instance->RequestClosestMole(GetTransform().Position());
        if (!nearestMole || !nearestMole->GetObject().ActiveInHierarchy()) continue;
        const float d = Vector2::Distance(nearestMole->GetTransform().Position().XY(), Position2D());
        // Moles attract a brain within 8 units unless it is already targeting a fighter. Farther
        // away, only a brain that is neither farming nor targeting returns to Idle.
        if (d < 8.0f && brain->state != Brain::AIState::Targetting) brain->state = Brain::AIState::Hunting;
        else if (brain->state != Brain::AIState::Farming && brain->state != Brain::AIState::Targetting)
            brain->state = Brain::AIState::Idle;
    }
}

engine::Routine Human::GetNearestDiglet() {
    while (true) {
        co_await engine::WaitSeconds(POLL_INTERVAL);
        // Worms are looked for only while the fighter is on screen.
        if (!brain || !AIManager::Instance || !bodyAnimation || !bodyAnimation->IsVisible()) continue;
        nearestDiglet = AIManager::Instance->RequestClosestDiglet(Position2D());
        // The point (-1, -1) is taken as no worm found and leaves the state unchanged.
        if (nearestDiglet == Vector2{-1.0f, -1.0f}) continue;
        if (brain->state == Brain::AIState::Idle) brain->state = Brain::AIState::Farming;
        else if (brain->state == Brain::AIState::Farming) brain->state = Brain::AIState::Idle;
    }
}

}  // namespace thumpyard

namespace thumpyard {

namespace {
// The result can be null when the scene has no tween system, so callers test it.
engine::TweenSystem* Tweens(engine::Scene& scene) { return scene.GetSystem<engine::TweenSystem>(); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Strikes

bool Human::Attack(bool isSprintAttack) {
    // Returns false when no swing starts. canAttack stays false until AttackComplete, which also
    // keeps a second pair of strike routines from starting beside the first.
    if (!canAttack || isPlayingPushEffect || isDead) return false;
    canAttack = false;
    isAttacking = true;
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::Swing, Position2D(), this});
    // A plain strike pins the fighter to the spot until AttackComplete makes the body dynamic
    // again; a sprint strike keeps its movement.
    if (!isSprintAttack && rgbd) {
        rgbd->SetKinematic(true);
        rgbd->SetVelocity({});
    }
    if (bodyAnimation && bodyAnimation->HasState()) {
        bodyAnimation->timeScale = ATTACK_TIME_SCALE;
        bodyAnimation->State().SetAnimation(1, isSprinting ? "hammer_attack_with_skill" : "hammer_attack", false);
        bodyAnimation->timeScale *= ATTACK_TIME_SCALE_BOOST;
        bodyAnimation->State().SetAnimation(0, "body_attack", false);
        // UpdateAnimations may have frozen the skeleton off screen, and it returns early for a
        // visible fighter in mid-strike only after the flag is set.
        bodyAnimation->animating = true;
    }
    if (!isDead && hammerAnimator) hammerAnimator->SetBool("Constant", true);
    // Both routines divide their clip times by the time scale, so they start after the boost is
    // set: 0.3 s of clip at a scale of 1.5 lasts 0.2 s.
    StartRoutine(HammerColliderEnabler());
    StartRoutine(AttackComplete());
    return true;
}

engine::Routine Human::HammerColliderEnabler() {
    const float timeScale = bodyAnimation ? bodyAnimation->timeScale : 1.0f;
    co_await engine::WaitSeconds(HIT_BOX_ON_CLIP_TIME / timeScale);
    if (hammerCollider) hammerCollider->SetActive(true);
    if (IsPlayer() && pController->gameCamera)
        if (engine::TweenSystem* tweens = Tweens(GetScene()))
            tweens->ShakePosition(pController->gameCamera->GetTransform(), 0.4f, 0.4f, 10, 90.0f, true);
    // Two frames of contacts: the hit-box is live for two physics steps.
    co_await engine::WaitSeconds(2.0f * GetScene().time.deltaTime);
    // Closing the hit-box ends the strike's reach; contacts made outside this short window do no
    // harm.
    if (hammerCollider) hammerCollider->SetActive(false);
}

engine::Routine Human::AttackComplete() {
    const float timeScale = bodyAnimation ? bodyAnimation->timeScale : 1.0f;
    co_await engine::WaitSeconds(ATTACK_CLIP_LENGTH / timeScale);
    canAttack = true;
    isAttacking = false;
    // Pairs with the kinematic switch in Attack and is harmless after a sprint strike, which never
    // set it.
    if (rgbd) rgbd->SetKinematic(false);
    if (bodyAnimation && bodyAnimation->HasState()) {
        if (isSprinting) bodyAnimation->State().SetAnimation(1, "hammer_idle_with_skill", true);
        else bodyAnimation->State().SetAnimation(1, "hammer_idle", false);
        bodyAnimation->timeScale = 1.0f;
    }
    if (!isDead && hammerAnimator) hammerAnimator->SetBool("Constant", false);
}

engine::Routine Human::BonusScoreTextAnim() {
    if (!bonusScoreText) co_return;
    engine::Transform& t = bonusScoreText->GetTransform();
    // Position, alpha and visibility are all set at the start, so a run that was stopped halfway
    // leaves no trace in the next one.
    t.SetLocalPosition(t.LocalPosition().WithY(1.0f));
    bonusScoreText->color.a = 1.0f;
    bonusScoreText->GetObject().SetActive(true);
    // Rises about 5 units over about 1.25 s while fading out.
    while (bonusScoreText->color.a > 0.0f) {
        const float dt = GetScene().time.deltaTime;
        bonusScoreText->color.a -= 0.8f * dt;
        t.SetLocalPosition(t.LocalPosition().WithY(t.LocalPosition().y + 4.0f * dt));
        co_await engine::NextFrame{};
    }
    bonusScoreText->GetObject().SetActive(false);
    bonusScoreText->color.a = 0.0f;
    t.SetLocalPosition(t.LocalPosition().WithY(0.0f));
}

// ---------------------------------------------------------------------------------------------
// The sprint skill

void Human::TweenSizes(float headFactor, float hammerFactor) {
    engine::TweenSystem* tweens = Tweens(GetScene());
    if (!tweens) return;
    // Bounce-out from the size of this moment; steps after death leave the body alone. The
    // callbacks capture one pointer each, which keeps them inside std::function's own buffer.
    auto tweenSize = [&](float& size, float factor) {
        // The tween reads and writes the member itself, so it must not outlive the fighter's
        // current life. Naming this as its target is what lets ResetValues stop it with KillAll.
        return tweens->To([&size] { return size; }, [&size](float v) { size = v; }, size * factor, SPRINT_SIZE_TWEEN_SECONDS)
            .SetEase(engine::Ease::OutBounce)
            .SetTarget(this);
    };
    tweenSize(headSize, headFactor).OnUpdate([this] {
        if (!isDead) UpdateBody();
    });
    tweenSize(hammerSize, hammerFactor)
        .OnUpdate([this] {
            if (!isDead) UpdateHammer();
        })
        .OnComplete([this] { isGrowingHammerInSprint = false; });
}

void Human::Sprint() {
    // A sprint cannot begin during a strike or inside another sprint, since a second start would
    // multiply speed and sizes again.
    if (!canUseSprint || isAttacking || isSprinting || isDead) return;
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::Sprint, Position2D(), this});
    sprintCooldown = 0.0f;
    canUseSprint = false;
    isGrowingHammerInSprint = true;
    ++skillClickCount;
    const GameManager& gm = Director();
    TweenSizes(gm.sprintHeadSizeConstant, gm.sprintHammerSizeConstant);
    StartRoutine(SprintStopper());
    if (IsPlayer()) GameManager::Instance->SprintTextAnim();
    if (bodyAnimation && bodyAnimation->HasState()) bodyAnimation->State().SetAnimation(1, "hammer_skill_start", false);
    StartRoutine(HammerAnimationIdleWithSkillStarter());
    if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->sprints;
}

engine::Routine Human::SprintStopper() {
    isSprinting = true;
    // Multiplied once and never divided back: when isSprinting goes false, Update works the speed
    // out afresh from the hammer size.
    movementSpeed *= SPRINT_SPEED_FACTOR;
    if (bodyAnimation) bodyAnimation->timeScale = SPRINT_BODY_TIME_SCALE;
    co_await engine::WaitSeconds(Director().sprintStayTime);
    isGrowingHammerInSprint = true;
    const GameManager& gm = Director();
    // The inverse factors undo the enlargement. With a factor of 1.5 a hammer of 1.2 becomes 1.8
    // and returns to 1.2; if it grew to 2.1 meanwhile it ends at 1.4, so growth during the sprint
    // shrinks along with it.
    TweenSizes(1.0f / gm.sprintHeadSizeConstant, 1.0f / gm.sprintHammerSizeConstant);
    isSprinting = false;
    // A strike still under way keeps its clip, and AttackComplete then chooses the idle that fits
    // isSprinting.
    if (!isAttacking) PlayHammerIdle();
}

engine::Routine Human::HammerAnimationIdleWithSkillStarter() {
    // Blocks strikes while the hammer's opening clip plays. The wait follows the state's own time
    // scale, with 1 in place of 0 to avoid a division by zero.
    canAttack = false;
    const float stateTimeScale = bodyAnimation && bodyAnimation->HasState() ? bodyAnimation->State().timeScale : 1.0f;
    co_await engine::WaitSeconds(SPRINT_ATTACK_LOCK / (stateTimeScale != 0.0f ? stateTimeScale : 1.0f));
    if (bodyAnimation && bodyAnimation->HasState()) bodyAnimation->State().SetAnimation(1, "hammer_idle_with_skill", true);
    canAttack = true;
}

void Human::PlayHammerIdle() {
    if (bodyAnimation && bodyAnimation->HasState()) bodyAnimation->State().SetAnimation(1, "hammer_idle", false);
}

// ---------------------------------------------------------------------------------------------
// Knock-back

engine::Routine Human::PushEffect(Vector3 enemyPosition) {
    // Holds for the glide and the stun together. Meanwhile Attack refuses to start and
    // UpdateAnimations leaves the walking clips off.
    isPlayingPushEffect = true;
    const Vector3 here = GetTransform().Position();
    // The push stays in the plane and has the same length from any distance. With the enemy at (0,
    // 0), the fighter at (3, 4) and a constant of 5, the push is (3, 4) and the target (6, 8).
    const Vector3 away{here.x - enemyPosition.x, here.y - enemyPosition.y, 0.0f};
    pushEffectDirection = away.Normalized() * Director().pushEffectConstant;
    if (hammerAnimator) hammerAnimator->SetEnabled(false);
    PlayHammerIdle();
    if (stunAnimObject && bodyAnimation && bodyAnimation->IsVisible()) stunAnimObject->SetActive(true);
    targetPosition = here + pushEffectDirection;
    tempHumanPosition = here;
    if (rgbd) rgbd->SetVelocity({});
    if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->knockbacks;

    // Glide out fast and slow down near the end; the field's edge ends the glide early.
    while (Vector3::Distance(GetTransform().Position(), targetPosition) > PUSH_ARRIVED && !isHitBorder()) {
        // Each frame covers a share of what is left, which makes the glide slow down. It would
        // only creep closer to the exact target, so the loop ends at the PUSH_ARRIVED distance
        // instead.
        tempHumanPosition = Vector3::Lerp(tempHumanPosition, targetPosition, PUSH_LERP_RATE * GetScene().time.deltaTime);
        if (rgbd) rgbd->MovePosition(tempHumanPosition.XY());
        else GetTransform().SetPosition(tempHumanPosition);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds(STUN_SECONDS);
    if (stunAnimObject && stunAnimObject->ActiveSelf()) stunAnimObject->SetActive(false);
    isPlayingPushEffect = false;
    if (hammerAnimator) hammerAnimator->SetEnabled(true);
    if (bodyAnimation) bodyAnimation->timeScale = 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Death

std::string Human::KilledByText(const std::string& killerName) {
    size_t length = 0, cut = killerName.size();
    for (size_t at = 0; at < killerName.size(); ++length) {
        // Remembers the byte where the first surplus character begins, so the cut never splits a
        // multi-byte one. With a limit of 3, "abéd" is cut at byte 4 and keeps "abé". A name
        // exactly at the limit is returned whole.
        if (length == KILLER_NAME_LIMIT) cut = at;
        engine::Utf8::Next(killerName, at);
    }
    if (length <= KILLER_NAME_LIMIT) return "Killed by '" + killerName + "'";
    return "Killed by '" + killerName.substr(0, cut) + GameManager::ELLIPSIS + "'";
}

void Human::Die(Vector3 killerPosition, const std::string& killerName) {
    // Set before anything else, because Update, Attack, Sprint and the size tweens all stop on it.
    isDead = true;
    movementSpeed = 0.0f;
    if (rgbd) {
        rgbd->SetVelocity({});
        rgbd->SetSimulated(false);
    }
    if (bodyCollider) {
        bodyCollider->SetEnabled(false);
        bodyCollider->GetObject().SetActive(false);
    }
    if (dieEffect) {
        // Switching off first makes the effect start over even if it was still active.
        dieEffect->SetActive(false);
        dieEffect->SetActive(true);
    }
    // The object itself stays active, since the death effects and these routines still need it; a
    // bot is despawned at the end of this one.
    StartRoutine(DieEffectCourutine(killerPosition, killerName));
    StartRoutine(FadeOutCourutine(1.0f));
    if (hitEffectAnimation) {
        hitEffectAnimation->GetObject().SetActive(true);
        if (hitEffectAnimation->HasState()) hitEffectAnimation->State().SetAnimation(0, "animation", false);
    }
    if (auto* stats = GetScene().GetSystem<RunStats>()) {
        ++stats->kills;
        if (IsPlayer()) ++stats->playerDeaths;
    }
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine Human::DieEffectCourutine(Vector3 /*killerPosition*/, std::string killerName) {
    if (IsPlayer()) {
        Director().playerKillerName = killerName;
        GamePanel* hud = UIManager::Instance ? UIManager::Instance->gamePanel : nullptr;
        if (hud) hud->GameOverIndicatorAnim(KilledByText(killerName));
        if (pController->deadText) {
            pController->deadText->text = KilledByText(killerName);
            // Over the fighter it would sit under the banner's shade, dim: the banner's line,
            // above the shade, says it instead.
            pController->deadText->GetObject().SetActive(!(hud && hud->gameOverKillerText));
        }
        co_await engine::WaitSeconds(1.0f);
        co_await engine::WaitSeconds(0.7f);
        // The player is not despawned: after 1.7 s the game-over scene takes over, while a bot
        // goes back to the pool after 0.7 s.
        StartRoutine(GameManager::Instance->GetDeadSceneCourutine());
    } else {
        co_await engine::WaitSeconds(0.7f);
        if (PoolManager::Instance) PoolManager::Instance->Despawn(GetObject());
    }
}

engine::Routine Human::FadeOutCourutine(float time) {
    tempNameColor = nameColor;
    while (time > 0.0f) {
        const float dt = GetScene().time.deltaTime;
        time -= dt;
        // Alpha falls by one per second whatever the duration, so a full fade of an opaque name
        // needs a time of 1; 0.5 would stop at half. nameColor itself stays untouched, so the name
        // can be restored from it later.
        tempNameColor.a -= dt;
        if (playerName) playerName->color = tempNameColor;
        co_await engine::NextFrame{};
    }
}

void Human::FadePlayerName(bool fadeOut, float time) {
    if (fadeOut) StartRoutine(FadeOutCourutine(time));
    else if (playerName) playerName->color = nameColor;
}

// Takes the fighter out at once, without the effects, statistics or delayed routines of Die.
void Human::ConnectionLost() {
    isDead = true;
    movementSpeed = 0.0f;
    if (rgbd) rgbd->SetVelocity({});
    if (bodyCollider) {
        bodyCollider->SetEnabled(false);
        bodyCollider->GetObject().SetActive(false);
    }
    GetObject().SetActive(false);
}

void Human::DivideIntoPieces(Vector3 divideDirection) {
    // Uses the score and colour of this moment, so it has to run before ResetValues sets the score
    // to zero for the next life.
    pieceBurst.DivideIntoPieces(BurstRow::ForHuman(score, humanColor), GetTransform().Position(), divideDirection,
                                GetScene().random);
}

}  // namespace thumpyard
