/*
 * Builds a small scene once, then turns a frame number into a picture of it. The constructor sets
 * up the timeline first, because the builders read the lawn's bounds, the worm's place and the
 * pieces' colours from it, and they keep pointers to the objects that move. DrawFrame asks the
 * timeline for a frame's poses, writes them into those objects through Pose, renders the scene and
 * lays the fade, key caps and border on top. Pose also stores the frame in shown_, which is how
 * the fade and key lights reach the overlay. A null font leaves out the label and the keys, and
 * the rest still draws.
 */
#include "art/TutorialClip.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "art/ArenaArt.h"
#include "art/Art.h"
#include "art/CreatureArt.h"
#include "config/GameConfig.h"
#include "art/SceneBuilding.h"
#include "art/TutorialTimeline.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/VideoClip.h"

namespace thumpyard {

using engine::Color;
using engine::Object;
using engine::Rect;
using engine::Shape;
using engine::Vector2;

namespace {

// The clip's scene never draws random numbers; the seed only fills the scene's field.
constexpr uint64_t SCENE_SEED = 1;
// Half the height of the world shown, world units: closer than the match, so that the
// fighter reads well in a panel.
constexpr float CAMERA_SIZE = 4.6f;
// The lawn reaches this far beyond every place the camera looks at: enough for a panel
// up to 2.4 times wider than high.
constexpr float LAWN_MARGIN_X = CAMERA_SIZE * 2.4f + 2.0f;
// Half the view's height plus two spare units, 6.6 in all. The sideways margin is 4.6 * 2.4 + 2 =
// 13.04, against a half-width of 11.04 for the widest panel allowed for.
constexpr float LAWN_MARGIN_Y = CAMERA_SIZE + 2.0f;
// The same green as the ground outside the match's field.
constexpr Color GROUND{0x2F / 255.0f, 0x6B / 255.0f, 0x34 / 255.0f, 1.0f};
// A blue fighter stands out on the lawn and from the pink worm.
constexpr size_t FIGHTER_PALETTE_INDEX = 3;

// The slots that take the fighter's colour when it wears the default skin, as in the match.
constexpr std::string_view COLOURED_SLOTS[] = {"body", "idle_skill_effect/idle_skill_f1",
                                               "attack_skill_effect/attack_skill_f1",
                                               "attack_skill_effect/attack_skill_f2", "burst/burst_skill_f1",
                                               "hammer_1_skin2", "h_hammer_2", "h_hand"};
// Kept apart from the slots above because its colour comes from the mouth palette, not the
// fighter's.
constexpr std::string_view MOUTH_SLOT = "attack_mouth_f0";

// The "+1" of a strike, as the match's bonus label looks.
constexpr Color LABEL_COLOR{1.0f, 0.86f, 0.25f, 1.0f};
constexpr Color LABEL_OUTLINE{0.08f, 0.1f, 0.12f, 0.85f};

// ---- Overlay, in shares of the clip's height ----
constexpr float KEY_HEIGHT = 0.12f;
constexpr float KEY_MARGIN = 0.05f;
constexpr float KEY_GAP = 0.025f;
constexpr float KEY_TEXT = 0.5f;    // of the key's height
constexpr float KEY_PRESS = 0.06f;  // a lit key sinks by this share of its height
// Relative to the key's height, so both keys keep their proportions at any panel size.
constexpr float WIDE_KEY = 2.6f;    // the space bar's width, in key heights
constexpr Color KEY_IDLE{0.08f, 0.1f, 0.12f, 0.55f};
constexpr Color KEY_EDGE{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color KEY_TEXT_IDLE{1.0f, 1.0f, 1.0f, 0.7f};
constexpr float CORNER_RADIUS = 0.07f;
constexpr float BORDER = 0.012f;
constexpr Color BORDER_COLOR{0.08f, 0.1f, 0.12f, 1.0f};

// Wraps an index that is past the end, so a short palette still gives a colour: index 3 in a
// palette of two gives entry 1. An empty palette gives white, which also avoids a modulo by zero.
Color Pick(const std::vector<Color>& palette, size_t index) {
    return palette.empty() ? Color::White() : palette[index % palette.size()];
}

// The parts PoseFighter moves. These are plain pointers to objects and components that belong to
// the clip's scene.
struct FighterParts {
    Object* root = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* hammer = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
};

// The parts of the worm that change from frame to frame; the hole and the rim are built once and
// need no pointer.
struct WormParts {
    Object* head = nullptr;
    Object* dirt = nullptr;
    engine::SpriteRenderer* dirtSprite = nullptr;
    Object* hitEffect = nullptr;
    engine::SkeletonAnimation* hitEffectAnimation = nullptr;
};

// Poses both tracks of a skeleton at their own times: the one that has played longer first,
// then the other joins it for the rest.
void PoseTracks(engine::AnimationState& state, const TrackPose& body, const TrackPose& hammer) {
    // Tracks can only be advanced, while the wanted frame may lie before the last one, as when the
    // loop restarts. Starting from empty tracks makes the pose depend on the given times alone.
    state.ClearTracks();
    // The longer time goes first so that the difference below is never negative. With equal times
    // the body leads and the first update advances by zero.
    const bool bodyFirst = body.time >= hammer.time;
    const TrackPose& first = bodyFirst ? body : hammer;
    const TrackPose& second = bodyFirst ? hammer : body;
    state.SetAnimation(bodyFirst ? 0 : 1, first.clip, first.loop);
    // With the body at 2.0 s and the hammer at 0.5 s, the body plays alone for 1.5 s, then the
    // hammer joins and both advance 0.5 s, ending at 2.0 and 0.5. The body stays on track 0 and
    // the hammer on track 1 whichever is set first.
    state.Update(first.time - second.time);
    state.SetAnimation(bodyFirst ? 1 : 0, second.clip, second.loop);
    state.Update(second.time);
}

// The scene, the timeline and the last posed frame live together here. Drawing the same frame
// again reuses the pose, so only a change of frame costs a new one.
class TutorialClip : public engine::VideoClip {
public:
    TutorialClip(std::shared_ptr<engine::Font> font, const GameConfig& config, const TutorialTuning& tuning);

    long FrameCount() const override { return TutorialTimeline::FRAME_COUNT; }
    float FrameRate() const override { return TutorialTimeline::FRAME_RATE; }
    void DrawFrame(engine::Painter& painter, const Rect& rect, const engine::Affine2& layoutToCanvas,
                   long frame) override;

private:
    void BuildLawn();
    void BuildCamera();
    void BuildFighter(const GameConfig& config);
    void BuildWorm();
    void BuildPieces(const GameConfig& config);
    void BuildLabel();

    void Pose(const TutorialTimeline::Frame& frame);
    void PoseFighter(const FighterPose& pose);
    void PoseWorm(const WormPose& pose);
    void PosePieces(const TutorialTimeline::Frame& frame);
    void PoseLabel(const LabelPose& pose);

    void DrawOverlay(engine::Painter& painter, const Rect& rect, const engine::Affine2& layoutToCanvas) const;
    void DrawKey(engine::Painter& painter, const engine::Affine2& layoutToCanvas, const Rect& key, std::string_view text,
                 float light) const;

    // May be null: BuildLabel and DrawOverlay both test it, and DrawKey relies on that test.
    std::shared_ptr<engine::Font> font_;
    TutorialTimeline timeline_;
    engine::Scene scene_{SCENE_SEED};
    // Renderers register with it as they are enabled, so it comes before any object.
    engine::RenderSystem& render_ = scene_.AddSystem<engine::RenderSystem>();
    engine::Transform* camera_ = nullptr;
    FighterParts fighter_;
    WormParts worm_;
    std::array<Object*, TutorialTimeline::PIECE_COUNT> pieces_{};
    // Stays null when there is no font, and PoseLabel then does nothing.
    engine::TextMesh* label_ = nullptr;
    // Chosen in BuildFighter and used again by DrawKey, so that a lit key matches the fighter.
    Color fighterColor_ = Color::White();

    // Starts at -1, a number no real frame has, so the first frame drawn gets posed.
    long posedFrame_ = -1;
    // A copy of the posed frame, kept because the overlay needs its fade and key lights on every
    // draw, including draws that skip posing.
    TutorialTimeline::Frame shown_;
};

TutorialClip::TutorialClip(std::shared_ptr<engine::Font> font, const GameConfig& config, const TutorialTuning& tuning)
    : font_(std::move(font)), timeline_(tuning) {
    BuildLawn();
    BuildCamera();
    BuildWorm();
    BuildPieces(config);
    BuildFighter(config);
    BuildLabel();
}

// ---------------------------------------------------------------------------------------------
// Building the scene

void TutorialClip::BuildLawn() {
    // The match's own lawn, laid out just large enough for the loop.
    GameConfig field;
    // The path's bounds cover both the fighter's positions and the camera's, which looks ahead of
    // the fighter. Adding the margins to them therefore covers every view, not just the ground the
    // fighter runs on.
    field.min_x_position = timeline_.PathMin().x - LAWN_MARGIN_X;
    field.max_x_position = timeline_.PathMax().x + LAWN_MARGIN_X;
    field.min_y_position = timeline_.PathMin().y - LAWN_MARGIN_Y;
    field.max_y_position = timeline_.PathMax().y + LAWN_MARGIN_Y;
    BuildArena(scene_, field);
}

void TutorialClip::BuildCamera() {
    Object& o = scene_.CreateObject("Camera");
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = CAMERA_SIZE;
    camera.backgroundColor = GROUND;
    // Only the transform is kept, since Pose moves the camera and its size stays fixed.
    camera_ = &o.transform;
}

void TutorialClip::BuildFighter(const GameConfig& config) {
    // The parts of the match's fighter that show: the body's skeleton, and the hammer node
    // that carries the hammer's bones.
    Object& root = scene_.CreateObject("Fighter");
    Object& body = scene_.CreateObject("body", &root);
    auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(art::FighterSkeleton());
    skeleton.sortingOrder = art::ORDER_FIGHTER;
    // A child of the body, so it turns and scales with it. PoseFighter has to allow for that scale
    // when it sizes the hammer.
    Object& hammer = scene_.CreateObject("hammer", &body);
    hammer.transform.SetLocalPosition({art::HAMMER_PIVOT.x, art::HAMMER_PIVOT.y, 0.0f});
    skeleton.BindBone("hammer_root", hammer.transform);
    fighter_ = {&root, &body.transform, &hammer.transform, &skeleton};

    fighterColor_ = Pick(config.humanColorList, FIGHTER_PALETTE_INDEX);
    // A slot the skeleton lacks is passed over. The colour is set once here and not per frame.
    for (const std::string_view slot : COLOURED_SLOTS)
        if (engine::Slot* s = skeleton.FindSlot(slot)) s->color = fighterColor_;
    // Uses the same index as the body, so the mouth takes the matching entry of its own palette.
    if (engine::Slot* mouth = skeleton.FindSlot(MOUTH_SLOT)) mouth->color = Pick(config.mouthColorList, FIGHTER_PALETTE_INDEX);
}

// Everything hangs under one root placed at the worm's position, so the children are posed in
// local space and the root never moves again.
void TutorialClip::BuildWorm() {
    Object& worm = scene_.CreateObject("Diglet");
    worm.transform.SetLocalPosition({timeline_.WormPosition().x, timeline_.WormPosition().y, 0.0f});
    AddSprite(worm, art::DigletHoleShapes(), art::ORDER_HOLE);
    Object& head = scene_.CreateObject("head", &worm);
    AddSprite(head, art::DigletShapes(), art::ORDER_WORM);
    AddSprite(scene_.CreateObject("rim", &worm), art::DigletRimShapes(), art::ORDER_WORM_FRONT);
    Object& dirt = scene_.CreateObject("dirt", &worm);
    auto& dirtSprite = AddSprite(dirt, art::DigletDirtShapes(), art::ORDER_WORM_FRONT);
    Object& hitEffect = scene_.CreateObject("hitEffect", &worm);
    hitEffect.transform.SetLocalPosition(art::DIGLET_HIT_EFFECT_OFFSET);
    auto& hitAnimation = hitEffect.AddComponent<engine::SkeletonAnimation>();
    hitAnimation.SetData(art::DigletHitEffectSkeleton());
    hitAnimation.sortingOrder = art::ORDER_EFFECT;
    hitAnimation.color = art::DIGLET_COLOR;
    worm_ = {&head, &dirt, &dirtSprite, &hitEffect, &hitAnimation};
}

// The timeline supplies a large drawn number for each piece and Pick wraps it into the palette: 21
// in a palette of 8 gives entry 5. The numbers come from a fixed seed, so the colours repeat from
// run to run.
void TutorialClip::BuildPieces(const GameConfig& config) {
    for (int i = 0; i < TutorialTimeline::PIECE_COUNT; ++i) {
        Object& piece = scene_.CreateObject("Piece");
        AddSprite(piece, art::PieceShapes(), art::ORDER_PIECE).color =
            Pick(config.humanColorList, static_cast<size_t>(timeline_.PieceColor(i)));
        pieces_[static_cast<size_t>(i)] = &piece;
    }
}

void TutorialClip::BuildLabel() {
    // Without a font no object is made, and label_ stays null.
    if (!font_) return;
    Object& o = scene_.CreateObject("bonusScore");
    auto& label = o.AddComponent<engine::TextMesh>();
    label.text = "+1";
    label.font = font_;
    label.fontSize = 34;
    label.style = engine::FontStyle::Bold;
    label.color = LABEL_COLOR;
    label.outlineColor = LABEL_OUTLINE;
    label.outlineWidth = 3.0f;
    label.sortingOrder = art::ORDER_LABEL;
    label_ = &label;
}

// ---------------------------------------------------------------------------------------------
// Posing a frame

void TutorialClip::Pose(const TutorialTimeline::Frame& frame) {
    camera_->SetLocalPosition({frame.camera.x, frame.camera.y, 0.0f});
    PoseFighter(frame.fighter);
    PoseWorm(frame.worm);
    PosePieces(frame);
    PoseLabel(frame.label);
    // The overlay is drawn after the scene and reads its values from here.
    shown_ = frame;
}

// Position goes on the root, while rotation and head size go on the body, whose child the hammer
// is.
void TutorialClip::PoseFighter(const FighterPose& pose) {
    fighter_.root->transform.SetLocalPosition({pose.position.x, pose.position.y, 0.0f});
    fighter_.body->SetLocalRotation(pose.facing);
    fighter_.body->SetLocalScale({pose.headSize, pose.headSize, pose.headSize});
    // The hammer inherits the body's scale, so the node divides it out. With a head size of 1.5
    // and a hammer size of 3 the node's scale is 2, and 1.5 * 2 gives the wanted 3. Its offset
    // from the pivot is then (3 - 1) * -0.2 = -0.4 along x.
    const HammerNode node = HammerNode::For(pose.headSize, pose.hammerSize);
    fighter_.hammer->SetLocalScale({node.scale, node.scale, node.scale});
    fighter_.hammer->SetLocalPosition({art::HAMMER_PIVOT.x + node.offset.x, art::HAMMER_PIVOT.y + node.offset.y, 0.0f});
    PoseTracks(fighter_.skeleton->State(), pose.body, pose.hammer);
    // Has to follow PoseTracks, which only sets the track times; this call turns them into the
    // skeleton's pose.
    fighter_.skeleton->ApplyPose();
}

void TutorialClip::PoseWorm(const WormPose& pose) {
    worm_.head->SetActive(!pose.struck);
    // Only the height is scaled, so the head grows up from its origin. The rise eases with an
    // overshoot and goes briefly above 1 before it settles.
    worm_.head->transform.SetLocalScale({1.0f, pose.rise, 1.0f});
    worm_.head->transform.SetLocalRotation(pose.sway);
    worm_.dirt->SetActive(pose.dirtAlpha > 0.0f);
    worm_.dirtSprite->color.a = pose.dirtAlpha;

    engine::AnimationState& state = worm_.hitEffectAnimation->State();
    // Cleared on every pose, so a frame before the blow carries nothing over from the previous
    // loop's effect.
    state.ClearTracks();
    bool showHit = false;
    if (pose.struck) {
        const engine::TrackEntry* entry = state.SetAnimation(0, "animation", false);
        state.Update(pose.sinceStrike);
        // The effect plays once and is hidden when its animation ends, though the worm stays
        // struck until the loop restarts. A missing entry hides it too.
        showHit = entry && !entry->IsComplete();
    }
    worm_.hitEffect->SetActive(showHit);
    if (showHit) worm_.hitEffectAnimation->ApplyPose();
}

void TutorialClip::PosePieces(const TutorialTimeline::Frame& frame) {
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const PiecePose& pose = frame.pieces[i];
        Object& piece = *pieces_[i];
        // A piece is hidden before the blow and again once it has been picked up; during the
        // pickup its scale shrinks from 1 towards 0.
        piece.SetActive(pose.shown);
        piece.transform.SetLocalPosition({pose.position.x, pose.position.y, 0.0f});
        piece.transform.SetLocalScale({pose.scale, pose.scale, 1.0f});
    }
}

void TutorialClip::PoseLabel(const LabelPose& pose) {
    if (!label_) return;
    label_->GetObject().SetActive(pose.alpha > 0.0f);
    label_->GetTransform().SetLocalPosition({pose.position.x, pose.position.y, 0.0f});
    label_->color.a = pose.alpha;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TutorialClip::DrawFrame(engine::Painter& painter, const Rect& rect, const engine::Affine2& layoutToCanvas,
                             long frame) {
    // Returns before the clip is pushed, so push and pop stay paired, and leaves the posed frame
    // as it was.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // The timeline clamps the number it is given, so a frame past the end shows the last pose.
    if (frame != posedFrame_) {
        Pose(timeline_.At(frame));
        posedFrame_ = frame;
    }
    // The border's stroke is drawn well beyond the rect and counts on this clip to cut it off. The
    // overlay must therefore stay inside the push and pop.
    painter.PushClip(rect, layoutToCanvas);
    render_.RenderInto(painter, rect, layoutToCanvas);
    DrawOverlay(painter, rect, layoutToCanvas);
    painter.PopClip();
}

void TutorialClip::DrawOverlay(engine::Painter& painter, const Rect& rect, const engine::Affine2& layoutToCanvas) const {
    const Vector2 center{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const Vector2 size{rect.width, rect.height};
    // Drawn before the keys and the border, so the darkening covers the scene and leaves those two
    // at full strength.
    if (shown_.fade > 0.0f)
        painter.DrawShape(Shape::RoundedRect(center, size, 0.0f, Color::Black().WithAlpha(shown_.fade)), layoutToCanvas,
                          Color::White());

    // DrawKey uses the font without testing it, so this check must stay around both calls.
    if (font_) {
        // In a panel 400 high a key is 48 high, the margin 20 and the gap 10. The keys are placed
        // leftwards from the right edge: W first, then the space bar, 124.8 wide.
        const float h = rect.height * KEY_HEIGHT, margin = rect.height * KEY_MARGIN, gap = rect.height * KEY_GAP;
        const Rect w{rect.x + rect.width - margin - h, rect.y + margin, h, h};
        const Rect space{w.x - gap - h * WIDE_KEY, w.y, h * WIDE_KEY, h};
        DrawKey(painter, layoutToCanvas, space, "Space", shown_.strikeKey);
        DrawKey(painter, layoutToCanvas, w, "W", shown_.sprintKey);
    }

    // A frame with rounded inner corners: one wide stroke whose inner edge is the window and
    // whose outer edge reaches past the rect's corners (the clip trims the rest).
    const float shorter = std::min(rect.width, rect.height);
    // Measured from the shorter side, so the frame keeps its look in wide and tall panels alike.
    const float border = shorter * BORDER, radius = shorter * CORNER_RADIUS;
    const float stroke = 2.0f * (border + radius);
    // For an 800 by 400 rect the border is 4.8, the radius 28 and the stroke 65.6, so the path is
    // 856 by 456 and runs 28 outside each side. Half the stroke, 32.8, reaches back in and ends
    // 4.8 inside the rect, which is the visible border.
    const Vector2 path = size - Vector2{2.0f * border, 2.0f * border} + Vector2{stroke, stroke};
    // The path's radius is 28 + 32.8 = 60.8, so the inner edge, 32.8 further in, keeps corners of
    // radius 28. The fill is clear so that the scene shows through the middle.
    painter.DrawShape(Shape::RoundedRect(center, path, radius + stroke * 0.5f, Color::Clear()).WithOutline(BORDER_COLOR, stroke),
                      layoutToCanvas, Color::White());
}

void TutorialClip::DrawKey(engine::Painter& painter, const engine::Affine2& layoutToCanvas, const Rect& key,
                           std::string_view text, float light) const {
    // A lit key takes the fighter's colour and sinks a little, as if pressed.
    const Vector2 center{key.x + key.width * 0.5f, key.y + key.height * (0.5f - KEY_PRESS * light)};
    // `light` blends from idle at 0 to lit at 1, so a key fades out smoothly after its move. The
    // fill, edge, text and sinking all follow the same value.
    const Color fill = Color::Lerp(KEY_IDLE, fighterColor_, light);
    const Color edge = Color::Lerp(KEY_EDGE, Color::White(), light);
    painter.DrawShape(Shape::RoundedRect(center, {key.width, key.height}, key.height * 0.22f, fill)
                          .WithOutline(edge, key.height * 0.05f),
                      layoutToCanvas, Color::White());
    // Text space is glyph pixels at the point size; the painter rasterises at the size shown.
    const float textHeight = key.height * KEY_TEXT;
    // The font takes whole point sizes within limits, so the wanted height is rounded and clamped
    // here and the remainder is made up by scaling.
    const int pointSize = std::clamp(static_cast<int>(std::lround(textHeight)), engine::Font::MIN_POINT_SIZE,
                                     engine::Font::MAX_POINT_SIZE);
    // A text height of 24.3 gives point size 24 and a scale of 1.0125. When the size was clamped,
    // the same ratio still brings the text to the wanted height.
    const float unitsPerGlyphPixel = textHeight / static_cast<float>(pointSize);
    // The text's own scale and its move to the key's centre apply first, then the layout's
    // transform. The centre already includes the sinking, so the text moves with its key.
    painter.DrawText(text, *font_, pointSize, engine::FontStyle::Bold, Color::Lerp(KEY_TEXT_IDLE, Color::White(), light),
                     layoutToCanvas * engine::Affine2::TRS(center, 0.0f, {unitsPerGlyphPixel, unitsPerGlyphPixel}));
}

}  // namespace

// The class is private to this file, so callers hold it as a plain VideoClip. `config` is read
// only while the clip is being built; later changes to its colours do not reach the clip.
std::shared_ptr<engine::VideoClip> MakeTutorialClip(std::shared_ptr<engine::Font> font, const GameConfig& config,
                                                    const TutorialTuning& tuning) {
    return std::make_shared<TutorialClip>(std::move(font), config, tuning);
}

}  // namespace thumpyard
