/*
 * Reads the movement axes each frame and turns them into the player's velocity and body rotation,
 * while advancing the survival clocks and the sprint bar's fill. All of it stops while there is no
 * player or the player is dead. MovementInput supplies the direction and velocity that Update then
 * applies.
 */
#include "game/PlayerController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/RunStats.h"

namespace thumpyard {

using engine::Vector2;
using engine::Vector3;

void PlayerController::Awake() {
    rb2D = GetComponent<engine::Rigidbody2D>();
    // Only one controller may hold the instance; a later one destroys itself.
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    if (deadText) deadText->sortingOrder = 10;
}

void PlayerController::OnDestroy() { ReleaseInstance(); }

void PlayerController::OnEnable() {
    if (deadText) deadText->GetObject().SetActive(false);
    horizontalMovement = verticalMovement = 0.0f;
    lastDirection = {0.0f, -1.0f};
    cross = {};
    velocity = {};
    angle = 0.0f;
}

void PlayerController::Update() {
    if (!playerHuman || playerHuman->isDead) return;
    GameManager* gm = GameManager::Instance;
    const float dt = GetScene().time.deltaTime;
    if (gm) gm->playerDieTime += dt;
    if (auto* stats = GetScene().GetSystem<RunStats>()) stats->playerAliveSeconds += dt;

    // During a strike or a push the velocity is left unwritten, so input cannot override the
    // motion those states give the body.
    if (!playerHuman->isAttacking && !playerHuman->isPlayingPushEffect) {
        MovementInput();
        cross = Vector3::Cross({1.0f, 0.0f, 0.0f}, {lastDirection, 0.0f});
        angle = Vector2::Angle({1.0f, 0.0f}, lastDirection);
        // Angle gives only 0 to 180 degrees, so the sign of cross.z, which is that of
        // lastDirection.y, tells up from down. Facing down: 90 becomes 270, then 360 with the
        // offset, so an unrotated body faces down; facing right gives 90.
        if (cross.z < 0.0f) angle = 360.0f - angle;
        angle += 90.0f;
        if (playerHuman->body) playerHuman->body->SetLocalRotation(angle);
        if (rb2D) rb2D->SetVelocity(velocity);
    }
    // The check on the director's cooldown also keeps the division from having a zero divisor.
    if (gm && gm->sprintCooldown > 0.0f) sprintBarFill = engine::Clamp01(playerHuman->sprintCooldown / gm->sprintCooldown);
}

void PlayerController::MovementInput() {
    const engine::Input& input = GetScene().input;
    horizontalMovement = input.GetAxisRaw("Horizontal");
    verticalMovement = input.GetAxisRaw("Vertical");
    // Any deflection moves at full speed; letting go stops but keeps the facing.
    direction = Vector2{horizontalMovement, verticalMovement}.Normalized();
    if (direction != Vector2{}) lastDirection = direction;
    velocity = direction * playerHuman->movementSpeed;
}

// The sizes are stored first because the two update calls come after them to bring body and hammer
// in line.
void PlayerController::GetPreviousLevel(int score, float headSize, float hammerSize) {
    if (!playerHuman) return;
    playerHuman->score = score;
    playerHuman->headSize = headSize;
    playerHuman->hammerSize = hammerSize;
    playerHuman->UpdateBody();
    playerHuman->UpdateHammer();
}

}  // namespace thumpyard
