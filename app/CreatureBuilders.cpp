#include "app/CreatureBuilders.h"

#include <utility>

#include "art/Art.h"
#include "art/SceneBuilding.h"
#include "art/CreatureArt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Diglet.h"
#include "game/Field.h"
#include "game/Mole.h"
#include "game/Piece.h"

namespace thumpyard {

using engine::Object;
using engine::Scene;

namespace {

// Template values of the mole: burrowing speed (world units per second) and turning rate
// (share of the remaining turn per second).
constexpr float MOLE_MOVEMENT_SPEED = 3.0f;
constexpr float MOLE_ROTATE_SPEED = 2.0f;
constexpr float PIECE_RADIUS = 0.3f;

Object& AddChild(Scene& scene, Object& parent, const char* name, engine::Vector3 at = {}, bool active = true) {
    Object& child = scene.CreateObject(name, &parent, active);
    child.transform.SetLocalPosition(at);
    return child;
}

engine::BoxCollider2D& AddTrigger(Object& o, engine::Vector2 size, engine::Vector2 offset = {}) {
    auto& box = o.AddComponent<engine::BoxCollider2D>(size);
    box.SetTrigger(true);
    box.SetOffset(offset);
    return box;
}

// Worms and moles move by game code alone and meet only fighters' bodies and hammers, which
// are dynamic: a plain kinematic body, held by Box2D only while a collider is live on it.
void AddBurrowerBody(Object& o) {
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetKinematic(true);
    body.SetFullKinematicContacts(false);
}

// Art that no rule asks about: the visibility test leaves it out.
template <class R>
R& Decoration(R& renderer) {
    renderer.tracksVisibility = false;
    return renderer;
}

engine::SkeletonAnimation& AddSkeleton(Object& o, std::shared_ptr<const engine::SkeletonData> data, int order) {
    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    skeleton.sortingOrder = order;
    return skeleton;
}

}  // namespace

// A worm: its hole and trigger on its own object, the worm itself, the lip and clods of its
// hole, and its hit effect below. The animator goes on last, once every part it moves exists.
Object& BuildWorm(Scene& scene) {
    Object& worm = scene.CreateObject("Diglet", nullptr, false);
    worm.tag = "Diglet";
    worm.SetLayer(LAYER_WORM);
    AddSprite(worm, art::DigletHoleShapes(), art::ORDER_HOLE);
    AddBurrowerBody(worm);
    AddTrigger(worm, art::DIGLET_TRIGGER_SIZE, art::DIGLET_TRIGGER_OFFSET);
    auto& diglet = worm.AddComponent<Diglet>();

    Object& head = AddChild(scene, worm, "head");
    diglet.head = &head;
    diglet.headRenderer = &AddSprite(head, art::DigletShapes(), art::ORDER_WORM);
    Decoration(AddSprite(AddChild(scene, worm, "rim"), art::DigletRimShapes(), art::ORDER_WORM_FRONT));
    // The clods show only while the worm throws them.
    Decoration(AddSprite(AddChild(scene, worm, "dirt"), art::DigletDirtShapes(), art::ORDER_WORM_FRONT)).color.a = 0.0f;

    Object& hitEffect = AddChild(scene, worm, "hitEffect", art::DIGLET_HIT_EFFECT_OFFSET, false);
    diglet.hitEffect = &hitEffect;
    diglet.hitEffectAnimation = &Decoration(AddSkeleton(hitEffect, art::DigletHitEffectSkeleton(), art::ORDER_EFFECT));
    diglet.digletColor = art::DIGLET_COLOR;

    worm.AddComponent<engine::Animator>().SetController(art::DigletController());
    return worm;
}

namespace {

// The mound that moves underground, turned to the heading, with the trail it leaves.
void BuildMoleBody(Scene& scene, Object& root, Mole& mole) {
    Object& body = AddChild(scene, root, "body");
    Decoration(AddSprite(body, art::MoleBurrowShapes(), art::ORDER_MOLE_MOUND));
    Object& trail = AddChild(scene, body, "trail", art::MOLE_TRAIL_OFFSET);
    mole.moleParticle = &art::AddMoleTrail(trail);
    mole.moleShadowParticle = &art::AddMoleFurrow(trail);
    mole.body = &body.transform;
    mole.sandParticle = &art::AddMoleSand(AddChild(scene, root, "sand"));
}

// The hole with its lip, and the dirt it throws up.
void BuildMoleHole(Scene& scene, Object& root, Mole& mole) {
    Object& hole = AddChild(scene, root, "hole", art::MOLE_HOLE_OFFSET);
    Decoration(AddSprite(hole, art::MoleOpeningShapes(), art::ORDER_HOLE));
    Decoration(AddSprite(AddChild(scene, hole, "lip"), art::MoleLipShapes(), art::ORDER_MOLE_LIP));
    auto& animator = hole.AddComponent<engine::Animator>();
    animator.SetController(art::MoleHoleController());
    mole.holeAnimator = &animator;
    mole.flyingDirtStoppedParticle = &art::AddMoleFlyingDirt(AddChild(scene, root, "flyingDirt", art::MOLE_HOLE_OFFSET));
}

// The head that hammers strike, and the push area that throws fighters back as it surfaces:
// both touch fighters; only the head carries the tag the hammers look for.
void BuildMoleColliders(Scene& scene, Object& root, Mole& mole) {
    Object& head = AddChild(scene, root, "head", {}, false);
    head.tag = "Mole";
    head.SetLayer(LAYER_MOLE);
    Decoration(AddSprite(head, art::MoleFaceShapes(), art::ORDER_MOLE));
    mole.head = &head;
    mole.headCollider = &AddTrigger(head, art::MOLE_HEAD_BOX);
    Object& pushArea = AddChild(scene, root, "pushArea");
    pushArea.SetLayer(LAYER_MOLE);
    mole.thisCollider = &AddTrigger(pushArea, art::MOLE_PUSH_BOX);
}

void BuildMoleSigns(Scene& scene, Object& root, Mole& mole, std::shared_ptr<engine::Font> labelFont) {
    Object& warning = AddChild(scene, root, "warning", art::MOLE_WARNING_OFFSET, false);
    mole.warning = &warning;
    mole.warningAnim = &Decoration(AddSkeleton(warning, art::WarningSignSkeleton(), art::ORDER_EFFECT));

    Object& label = AddChild(scene, root, "hitText", art::MOLE_LABEL_OFFSET, false);
    auto& text = Decoration(label.AddComponent<engine::TextMesh>());
    text.font = std::move(labelFont);
    text.fontSize = Mole::LABEL_START_FONT_SIZE;
    text.style = engine::FontStyle::Bold;
    text.color = art::MOLE_LABEL_COLOR;
    text.outlineColor = art::LABEL_OUTLINE_COLOR;
    text.outlineWidth = 3.0f;
    text.sortingOrder = art::ORDER_LABEL;
    mole.hitText = &text;
    mole.hitTextObject = &label;
}

}  // namespace

Object& BuildMole(Scene& scene, std::shared_ptr<engine::Font> labelFont) {
    Object& root = scene.CreateObject("Mole", nullptr, false);
    root.tag = "Mole";
    auto& mole = root.AddComponent<Mole>();
    mole.movementSpeed = MOLE_MOVEMENT_SPEED;
    mole.rotateSpeed = MOLE_ROTATE_SPEED;
    AddBurrowerBody(root);
    BuildMoleBody(scene, root, mole);
    BuildMoleHole(scene, root, mole);
    BuildMoleColliders(scene, root, mole);
    BuildMoleSigns(scene, root, mole, std::move(labelFont));
    // Runs only while the mole is up.
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(art::MoleController());
    animator.SetEnabled(false);
    return root;
}

Object& BuildPiece(Scene& scene) {
    Object& piece = scene.CreateObject("Piece", nullptr, false);
    piece.tag = "Piece";
    piece.SetLayer(LAYER_PIECE);
    AddSprite(piece, art::PieceShapes(), art::ORDER_PIECE);
    auto& rb = piece.AddComponent<engine::Rigidbody2D>();
    rb.SetMass(PIECE_MASS);
    rb.SetLinearDrag(PIECE_DRAG);
    auto& trigger = piece.AddComponent<engine::CircleCollider2D>();
    trigger.SetTrigger(true);
    trigger.SetRadius(PIECE_RADIUS);
    piece.AddComponent<Piece>();
    return piece;
}

}  // namespace thumpyard
