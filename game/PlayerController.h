#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Camera;
class Rigidbody2D;
class TextMesh;
}  // namespace engine

namespace thumpyard {

class Human;

// Turns the virtual axes "Horizontal" and "Vertical" into the player's movement, and keeps
// the match's survival clock.
class PlayerController : public engine::Component, public engine::SingleInstance<PlayerController> {
public:
    engine::Camera* gameCamera = nullptr;
    Human* playerHuman = nullptr;
    float minZoomValue = 14.0f;       // camera size at the largest hammer
    float initialZoomFactor = 9.0f;  // camera size at the smallest hammer
    float angle = 0.0f;
    float horizontalMovement = 0.0f;
    float verticalMovement = 0.0f;
    engine::Vector2 direction{};
    engine::Vector2 lastDirection{0.0f, -1.0f};
    engine::Vector2 velocity{};
    engine::Vector3 cross{};
    bool isStartingFromRevive = false;
    int maxComboCount = 0;
    engine::TextMesh* deadText = nullptr;
    engine::Rigidbody2D* rb2D = nullptr;

    // Colours of the HUD's sprint bar and icon for the worn skin, and the bar's fill (0..1).
    engine::Color sprintBarTint = engine::Color::White();
    engine::Color sprintIconTint = engine::Color::White();
    float sprintBarFill = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;

    void MovementInput();
    void GetPreviousLevel(int score, float headSize, float hammerSize);
};

}  // namespace thumpyard
