#pragma once
// What happens in the match, as it happens: the fighters, hammers, pieces and moles raise an
// event at each moment worth a reaction (a sound, a shake), and whoever reacts subscribes here
// instead of reaching into the game code.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace thumpyard {

class Human;

struct MatchEvent {
    enum class Kind {
        Swing,           // a fighter starts a strike
        Sprint,          // a fighter sprints
        Kill,            // a strike knocks a fighter out
        WormPopped,      // a strike lands on a worm
        MoleStruck,      // a strike lands on a mole
        PieceCollected,  // a fighter picks a score piece up
        KnockedBack,     // a surfacing mole throws a fighter back
        MoleWarning,     // a mole's warning sign lights up: it surfaces soon
        MoleSurfaced,    // a mole breaks through the ground
    };

    Kind kind;
    engine::Vector2 where;
    const Human* actor = nullptr;   // who struck, sprinted, collected or was thrown
    const Human* victim = nullptr;  // who was knocked out
    int combo = 0;                  // the striker's kills in a row, this one included
};

class MatchEvents : public engine::SceneSystem {
public:
    engine::Event<const MatchEvent&> raised;

    // Raises `event` in `scene`; a scene without the system lets it pass.
    static void Raise(engine::Scene& scene, const MatchEvent& event) {
        if (const MatchEvents* events = scene.GetSystem<MatchEvents>()) events->raised.Invoke(event);
    }
};

}  // namespace thumpyard
