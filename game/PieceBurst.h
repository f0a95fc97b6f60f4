#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Object;
class Random;
}  // namespace engine

namespace thumpyard {

// How one kind of owner bursts into score pieces: how many, over how wide a fan, what colour.
struct BurstRow {
    int numberOfPieces = 0;
    // S, in degrees: the fan advances S / (n + 1) degrees (integer division) per piece.
    int spread = 0;
    // The colour of every piece; none gives each piece a random fighter colour of its own.
    std::optional<engine::Color> pieceColor;

    static constexpr int CREATURE_SPREAD = 180;
    static constexpr int FIGHTER_SPREAD = 100;
    static constexpr int FIGHTER_MAX_PIECES = 8;
    static constexpr int FIGHTER_SCORE_PER_PIECE = 500;
    static constexpr int FIGHTER_FULL_BURST_SCORE = 3000;

    // 6 or 7 pieces in random colours.
    static BurstRow ForMole(engine::Random& random);
    // 4 or 5 pieces in random colours.
    static BurstRow ForDiglet(engine::Random& random);
    // One piece per 500 points started (score / 500 + 1), 8 above 3000, in the fighter's colour.
    static BurstRow ForHuman(int score, engine::Color humanColor);
};

// Scatters score pieces from the pool "Piece" in a fan around a direction: piece i leaves
// along the direction turned counter-clockwise by i × (-1)^i fan steps (0, -1, +2, -3, ...),
// so the fan alternates sides, and is pushed off with a force of 500 × [1.5, 2] × the
// direction's length (x and y; forces in world units × kg / s²).
//
// Each owner keeps one burst and reuses it: its scratch values and its piece list never
// allocate once made. When the pool runs dry the rest of the burst is simply not placed;
// whatever else a strike does is up to the caller and happens all the same.
class PieceBurst {
public:
    static constexpr float PUSH_FORCE = 500.0f;
    static constexpr float MIN_PUSH_FACTOR = 1.5f;
    static constexpr float MAX_PUSH_FACTOR = 2.0f;

    // Scratch of the last burst, kept for inspection.
    int numberOfPieces = 0;
    float baseDegree = 0.0f;  // degrees per fan step
    float degree = 0.0f;      // fan steps × baseDegree of the last piece placed
    engine::Vector3 dragPositionVector{};
    engine::Vector3 tempPiecePosition{};
    // The pieces the last burst placed, in fan order: fewer than numberOfPieces when the
    // pool ran dry.
    std::vector<engine::Object*> pieceList;

    PieceBurst();

    // Places the row's pieces at `ownerPosition` with no rotation and pushes them off in a
    // fan around `divideDirection`; returns how many were placed.
    int DivideIntoPieces(const BurstRow& row, engine::Vector3 ownerPosition, engine::Vector3 divideDirection,
                         engine::Random& random);
};

}  // namespace thumpyard
