/*
 * Turns an owner's burst row into pieces taken from the pool, coloured and pushed apart in a fan.
 * The BurstRow factories decide count, spread and colour; DivideIntoPieces spawns each piece and
 * records it in pieceList, which the next burst clears.
 */
#include "game/PieceBurst.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/PoolManager.h"

namespace thumpyard {

BurstRow BurstRow::ForMole(engine::Random& random) { return {random.Range(6, 8), CREATURE_SPREAD, std::nullopt}; }

BurstRow BurstRow::ForDiglet(engine::Random& random) { return {random.Range(4, 6), CREATURE_SPREAD, std::nullopt}; }

BurstRow BurstRow::ForHuman(int score, engine::Color humanColor) {
    // Integer division: a score of 1200 gives 1200 / 500 + 1 = 3 pieces, 3000 gives 7, and
    // anything above gives 8.
    const int n = score > FIGHTER_FULL_BURST_SCORE ? FIGHTER_MAX_PIECES : score / FIGHTER_SCORE_PER_PIECE + 1;
    return {n, FIGHTER_SPREAD, humanColor};
}

// Eight is the most pieces any of the three factories asks for, so their bursts never regrow the
// list.
PieceBurst::PieceBurst() { pieceList.reserve(BurstRow::FIGHTER_MAX_PIECES); }

int PieceBurst::DivideIntoPieces(const BurstRow& row, engine::Vector3 ownerPosition, engine::Vector3 divideDirection,
                                 engine::Random& random) {
    pieceList.clear();
    numberOfPieces = std::max(row.numberOfPieces, 0);
    // Dividing by one more than the count also keeps zero pieces from dividing by zero. Six pieces
    // over 180 degrees give 180 / 7 = 25 degrees per step.
    baseDegree = static_cast<float>(row.spread / (numberOfPieces + 1));
    tempPiecePosition = ownerPosition;
    PoolManager* pools = PoolManager::Instance;
    GameManager* director = GameManager::Instance;
    if (!pools || !director) return 0;
    for (int i = 0; i < numberOfPieces; ++i) {
        engine::Object* object = pools->Spawn("Piece", tempPiecePosition, 0.0f);
        Piece* piece = object ? object->GetComponent<Piece>() : nullptr;
        if (!piece) break;  // the stock is used up: the rest of this burst has nothing to place
        degree = static_cast<float>(i) * baseDegree;
        // Replaces the random colour that Spawn has already given the piece.
        if (piece->sprt) piece->sprt->color = row.pieceColor ? *row.pieceColor : director->GetRandomColor();
        // With a 25 degree step the turns run 0, -25, 50, -75, 100, -125.
        const float turn = i % 2 == 0 ? degree : -degree;
        dragPositionVector = {divideDirection.XY().Rotated(turn), divideDirection.z};
        const float push = PUSH_FORCE * random.Range(MIN_PUSH_FACTOR, MAX_PUSH_FACTOR);
        if (piece->rgbd) piece->rgbd->AddForce(dragPositionVector.XY() * push);
        pieceList.push_back(object);
    }
    return static_cast<int>(pieceList.size());
}

}  // namespace thumpyard
