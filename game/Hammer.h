#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace thumpyard {

class Diglet;
class Human;
class Mole;

// The hit-box of a fighter's hammer, live for a moment in the middle of each strike: whatever
// it touches then is struck. Sits three levels below its fighter.
class Hammer : public engine::Component {
public:
    Human* ownerHuman = nullptr;
    Human* collidedHuman = nullptr;
    Diglet* collidedDiglet = nullptr;
    Mole* collidedMole = nullptr;
    engine::Vector3 pieceDirection{};

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool StrikeFighter(engine::Collider2D& other);
    bool StrikeWorm(engine::Collider2D& other);
    bool StrikeMole(engine::Collider2D& other);
};

}  // namespace thumpyard
