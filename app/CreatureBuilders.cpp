#include "app/CreatureBuilders.h"

#include <utility>

#include "app/Art.h"
#include "app/GameScene.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Diglet.h"
#include "game/Mole.h"
#include "game/Piece.h"

namespace thumpyard {

using engine::Object;
using engine::Scene;

namespace {

engine::SpriteRenderer& AddSprite(Object& o, std::vector<engine::Shape> shapes, int order) {
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.shapes = std::move(shapes);
    s.sortingOrder = order;
    return s;
}

}  // namespace

Object& BuildWorm(Scene& scene) {
    Object& worm = scene.CreateObject("Diglet", nullptr, false);
    worm.tag = "Diglet";
    worm.layer = LAYER_WORM;
    worm.AddComponent<Diglet>();
    auto& trigger = worm.AddComponent<engine::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.SetSize({0.8f, 0.9f});
    Object& hole = scene.CreateObject("hole", &worm);
    AddSprite(hole, art::WormHoleShapes(), art::ORDER_HOLE);
    Object& head = scene.CreateObject("head", &worm);
    AddSprite(head, art::WormShapes(), art::ORDER_WORM);
    return worm;
}

Object& BuildMole(Scene& scene) {
    Object& mole = scene.CreateObject("Mole", nullptr, false);
    mole.tag = "Mole";
    mole.AddComponent<Mole>();
    auto& rb = mole.AddComponent<engine::Rigidbody2D>();
    rb.SetKinematic(true);
    Object& hole = scene.CreateObject("hole", &mole);
    AddSprite(hole, art::MoleHoleShapes(), art::ORDER_HOLE);
    Object& body = scene.CreateObject("body", &mole);
    AddSprite(body, art::MoleMoundShapes(), art::ORDER_MOLE).SetEnabled(false);
    Object& head = scene.CreateObject("head", &mole);
    head.tag = "Mole";
    head.layer = LAYER_MOLE;
    AddSprite(head, art::MoleHeadShapes(), art::ORDER_MOLE);
    auto& headCollider = head.AddComponent<engine::BoxCollider2D>();
    headCollider.isTrigger = true;
    headCollider.SetSize({2.0f, 2.0f});
    headCollider.SetEnabled(false);
    Object& warning = scene.CreateObject("warning", &mole);
    warning.transform.localPosition = {0, 2.0f, 0};
    AddSprite(warning, art::WarningSignShapes(), art::ORDER_EFFECT);
    warning.SetActive(false);
    return mole;
}

Object& BuildPiece(Scene& scene) {
    Object& piece = scene.CreateObject("Piece", nullptr, false);
    piece.tag = "Piece";
    piece.layer = LAYER_PIECE;
    AddSprite(piece, art::PieceShapes(), art::ORDER_PIECE);
    auto& rb = piece.AddComponent<engine::Rigidbody2D>();
    rb.SetMass(0.2f);
    rb.linearDrag = 3.0f;
    auto& trigger = piece.AddComponent<engine::CircleCollider2D>();
    trigger.isTrigger = true;
    trigger.SetRadius(0.3f);
    piece.AddComponent<Piece>();
    return piece;
}

}  // namespace thumpyard
