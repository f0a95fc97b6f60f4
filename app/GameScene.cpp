/*
 * Builds the complete game scene in code: engine systems, arena, camera, screens, player, director
 * and pools. BuildGameScene sets the order, and the helpers above it make one part at a time.
 * Where a component reads its fields as it wakes, its object is created inactive, filled in and
 * then activated. The order matters: the screens come before UIManager::Instance is used, the
 * cards and widgets before the GameManager wakes, and the shared scene parts must last until the
 * pools are filled.
 */
#include "app/GameScene.h"

#include <utility>
#include <vector>

#include "art/Art.h"
#include "art/SceneBuilding.h"
#include "engine/platform/ConfigFile.h"
#include "config/GameConfig.h"
#include "app/SceneConfig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Font.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "art/ArenaArt.h"
#include "art/TutorialClip.h"
#include "game/DeathBurst.h"
#include "app/SoundControls.h"
#include "game/KillFeel.h"
#include "game/PickupPop.h"
#include "input/DesktopControls.h"
#include "game/FighterRig.h"
#include "app/CreatureBuilders.h"
#include "game/AIManager.h"
#include "game/Brain.h"
#include "game/Diglet.h"
#include "game/Field.h"
#include "game/GameManager.h"
#include "game/Hammer.h"
#include "game/MatchEvents.h"
#include "game/RunStats.h"
#include "game/ScreenActions.h"
#include "game/SprintBarView.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/Piece.h"
#include "game/PlayerController.h"
#include "game/PoolManager.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/CaptureScreenshot.h"
#include "screens/ScreenshotPanel.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/RevivePanel.h"
#include "screens/UIManager.h"
#include "screens/layout/ScreenLayouts.h"

namespace thumpyard {

using engine::Object;
using engine::Scene;
using engine::Vector2;

namespace {

// What the fighter builder needs again and again. The skeleton data is fetched once and shared by
// the fighters built from it. Scene and config are references, so this must not outlive the
// BuildGameScene call that holds it.
struct SceneParts {
    Scene& scene;
    const GameConfig& config;
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<const engine::SkeletonData> fighterSkeleton = art::FighterSkeleton();
    std::shared_ptr<const engine::SkeletonData> hitEffectSkeleton = art::HitEffectSkeleton();
};

// The common look of the fighters' texts: name, bonus score and the player's death text differ in
// size, and the last two get their own colour from the caller through the returned reference.
engine::TextMesh& AddLabel(Object& o, const std::shared_ptr<engine::Font>& font, int size, int order) {
    auto& t = o.AddComponent<engine::TextMesh>();
    t.tracksVisibility = false;  // no rule asks whether a label is on screen
    t.font = font;
    t.fontSize = size;
    t.characterSize = 0.02f;
    t.style = engine::FontStyle::Bold;
    t.outlineColor = {0.08f, 0.1f, 0.12f, 0.85f};
    t.outlineWidth = 3.0f;
    t.sortingOrder = order;
    return t;
}

// Sets which layers can touch. The full 32 by 32 table is cleared first and the wanted pairs are
// switched on after it; in the other order the clearing would wipe them out.
void SetUpPhysics(Scene& scene) {
    auto& physics = scene.AddSystem<engine::Physics2D>();
    // Only the pairs the game has a rule for touch at all. Fighters' bodies are solid to one
    // another, so that a bot feels the fighter it bumps into; a fighter striking on the spot is
    // kinematic for the swing and lets the others through.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) physics.SetLayerCollision(a, b, false);
    // A pair missing from this list passes through: worms and pieces, for example, are not stopped
    // by walls. A new rule between two layers needs its pair here before any contact can reach the
    // game code.
    const std::pair<int, int> touching[] = {{LAYER_FIGHTER, LAYER_FIGHTER}, {LAYER_FIGHTER, LAYER_WORM},
                                            {LAYER_FIGHTER, LAYER_WALL},    {LAYER_FIGHTER, LAYER_HAMMER},
                                            {LAYER_FIGHTER, LAYER_PIECE},   {LAYER_FIGHTER, LAYER_MOLE},
                                            {LAYER_WORM, LAYER_HAMMER},     {LAYER_HAMMER, LAYER_MOLE}};
    for (const auto& [a, b] : touching) physics.SetLayerCollision(a, b, true);
}

// The body and hammer of one fighter, the player's or a bot's; built inactive.
Object& BuildFighter(SceneParts& parts, bool isPlayer, engine::Camera* gameCamera) {
    Scene& scene = parts.scene;
    // The root is inactive, so the children below can be created active and still sleep until the
    // root is switched on. By then the pointers between the parts have been set.
    Object& root = scene.CreateObject(isPlayer ? "Player" : "Human", nullptr, false);
    root.tag = "Human";
    auto& rb = root.AddComponent<engine::Rigidbody2D>();
    rb.SetMass(1.0f);

    auto& human = root.AddComponent<Human>();
    // A fighter gets either a PlayerController or a Brain, and Human is given the matching
    // pointer. The player's camera may be null, in which case KillFeel has nothing to shake.
    if (isPlayer) {
        auto& pc = root.AddComponent<PlayerController>();
        pc.gameCamera = gameCamera;
        root.AddComponent<KillFeel>().shaken = gameCamera ? &gameCamera->GetTransform() : nullptr;
        pc.playerHuman = &human;
        pc.initialZoomFactor = parts.config.initialZoomFactor;
        pc.minZoomValue = parts.config.minZoomValue;
        human.pController = &pc;  // known before the fighter ever wakes: it marks the player
    } else {
        human.brain = &root.AddComponent<Brain>();
    }

    Object& body = scene.CreateObject("body", &root);
    body.tag = "Human";
    auto& bodyBox = body.AddComponent<engine::BoxCollider2D>();
    bodyBox.SetSize(art::BODY_BOX_SIZE);
    auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(parts.fighterSkeleton);
    skeleton.sortingOrder = art::ORDER_FIGHTER;

    Object& hammer = scene.CreateObject("hammer", &body);
    hammer.transform.SetLocalPosition({art::HAMMER_PIVOT.x, art::HAMMER_PIVOT.y, 0});
    skeleton.BindBone("hammer_root", hammer.transform);
    Object& hammerEffect = scene.CreateObject("hammerEffect", &body);

    // The strike area and the drawn reach hang under one parent, separate from the hammer's own
    // transform, so turning or moving that parent keeps the two together.
    Object& hitBoxParent = scene.CreateObject("hammerColliderParent", &body);
    Object& hitBox = scene.CreateObject("hammerCollider", &hitBoxParent);
    hitBox.SetLayer(LAYER_HAMMER);
    hitBox.AddComponent<Hammer>();
    auto& hitBoxCollider = hitBox.AddComponent<engine::BoxCollider2D>();
    // As a trigger it reports overlaps without pushing anything away. Its layer, LAYER_HAMMER, is
    // paired with fighters, worms and moles in SetUpPhysics, so a hammer does not meet another
    // hammer.
    hitBoxCollider.SetTrigger(true);
    hitBoxCollider.SetOffset(art::HIT_BOX_CENTER);
    hitBoxCollider.SetSize(art::HIT_BOX_SIZE);
    Object& reach = scene.CreateObject("hammerHitBox", &hitBoxParent);
    auto& reachSprite = AddSprite(reach, art::ReachShapes(), art::ORDER_REACH);
    // Only the player sees its own reach on the ground.
    reachSprite.color = isPlayer ? engine::Color{1, 1, 1, 0.55f} : engine::Color{1, 1, 1, 0};

    Object& animatorHost = scene.CreateObject("hammerAnimator", &body);
    auto& hammerAnimator = animatorHost.AddComponent<engine::Animator>();
    hammerAnimator.SetController(FighterRig::HammerController());

    Object& stun = scene.CreateObject("stun", &root);
    stun.transform.SetLocalPosition({0, 1.0f, 0});
    AddSprite(stun, art::StunStarShapes(), art::ORDER_EFFECT).tracksVisibility = false;
    Object& dieEffect = scene.CreateObject("dieEffect", &root);
    auto& puff = dieEffect.AddComponent<engine::ParticleSystem>(32);
    // With no steady emission the puff is a single burst of 28 particles at its start. They shrink
    // to 0.3 of their size, so one that starts at 0.34 ends near 0.1.
    puff.emissionRate = 0.0f;
    puff.bursts = {{0.0f, 28}};
    puff.lifetime = {0.35f, 0.8f};
    puff.startSpeed = {4.0f, 9.0f};
    puff.startSize = {0.16f, 0.34f};
    puff.endSizeFactor = 0.3f;
    puff.drag = 3.0f;
    // In world space the particles stay where they were thrown even when the fighter's object
    // moves afterwards.
    puff.simulationSpace = engine::SimulationSpace::World;
    puff.sortingOrder = art::ORDER_EFFECT;
    puff.tracksVisibility = false;
    auto& deathBurst = dieEffect.AddComponent<DeathBurst>();
    deathBurst.human = &human;
    deathBurst.particles = &puff;
    Object& hitEffect = scene.CreateObject("hitEffect", &root);
    auto& hitEffectAnimation = hitEffect.AddComponent<engine::SkeletonAnimation>();
    hitEffectAnimation.SetData(parts.hitEffectSkeleton);
    hitEffectAnimation.sortingOrder = art::ORDER_EFFECT;
    // Set here and not with the other fields of deathBurst, because the flash uses the hit
    // effect's skeleton, which has only now been created. Human is given the same animation below.
    deathBurst.flash = &hitEffectAnimation;
    // Created inactive by itself, so the ring stays hidden when the fighter's root is activated.
    // The PickupPop component sits on the root and keeps the pointer to it.
    Object& pop = scene.CreateObject("pickupPop", &root, false);
    root.AddComponent<PickupPop>().ring = &AddSprite(pop, art::PickupPopShapes(), art::ORDER_EFFECT);

    Object& labelAnchor = scene.CreateObject("label", &root);
    auto& rig = labelAnchor.AddComponent<FighterRig>();
    rig.human = &human;
    rig.stun = &stun.transform;
    auto& nameLabel = AddLabel(labelAnchor, parts.font, 24, art::ORDER_LABEL);
    // The crown is a child of the label's object, so it moves with the name without code of its
    // own. The bonus score hangs from the root instead and does not follow the label.
    Object& crown = scene.CreateObject("crown", &labelAnchor);
    AddSprite(crown, art::CrownShapes(), art::ORDER_CROWN).tracksVisibility = false;
    crown.transform.SetLocalPosition({-0.4f, 0.02f, 0});
    Object& bonus = scene.CreateObject("bonusScore", &root);
    auto& bonusLabel = AddLabel(bonus, parts.font, 34, art::ORDER_LABEL);
    bonusLabel.color = engine::Color{1.0f, 0.86f, 0.25f, 1};

    // Human reaches its parts through these plain pointers and owns none of them; the scene owns
    // the objects. Each fighter has its own set, so a part added above is of no use to the game
    // rules until it is also handed over here.
    human.body = &body.transform;
    human.bodyCollider = &bodyBox;
    human.bodyAnimation = &skeleton;
    human.hitEffectAnimation = &hitEffectAnimation;
    human.hitEffectTransform = &hitEffect.transform;
    human.hammerTransform = &hammer.transform;
    human.hammerEffectTransform = &hammerEffect.transform;
    human.hammerCollider = &hitBox;
    human.hammerHitBox = &reachSprite;
    human.hammerAnimator = &hammerAnimator;
    human.dieEffect = &dieEffect;
    human.stunAnimObject = &stun;
    human.playerName = &nameLabel;
    human.bonusScoreText = &bonusLabel;
    human.firstRankCursor = &crown;
    human.nameColor = engine::Color::White();

    if (isPlayer) {
        Object& dead = scene.CreateObject("deadText", &root);
        dead.transform.SetLocalPosition({0, 2.6f, 0});
        auto& deadLabel = AddLabel(dead, parts.font, 30, art::ORDER_LABEL);
        deadLabel.color = {1.0f, 0.42f, 0.42f, 1};
        // The controller was added in the first isPlayer branch, so the lookup cannot come back
        // empty here. Bots have no such text.
        root.GetComponent<PlayerController>()->deadText = &deadLabel;
    }
    return root;
}

// Places four solid boxes around the field. With x from -10 to 10, y from -5 to 5 and a margin of
// 1, the top wall is centred at y = 5 + 1 + 2 = 8 and covers 6 to 10, and the right wall covers x
// from 11 to 15.
void BuildWalls(Scene& scene, const GameConfig& c) {
    const float m = c.wallMargin, t = 4.0f;  // walls stand just outside the field
    const float w = c.max_x_position - c.min_x_position, h = c.max_y_position - c.min_y_position;
    const float cx = (c.min_x_position + c.max_x_position) / 2, cy = (c.min_y_position + c.max_y_position) / 2;
    // The top and bottom walls are longer by margin and thickness at both ends, which closes the
    // corners. In the example above they reach from x = -15 to 15, while the side walls cover y
    // from -6 to 6 and just meet them.
    const struct {
        Vector2 center, size;
    } walls[] = {{{cx, c.max_y_position + m + t / 2}, {w + 2 * (m + t), t}},
                 {{cx, c.min_y_position - m - t / 2}, {w + 2 * (m + t), t}},
                 {{c.max_x_position + m + t / 2, cy}, {t, h + 2 * m}},
                 {{c.min_x_position - m - t / 2, cy}, {t, h + 2 * m}}};
    Object& parent = scene.CreateObject("Walls");
    for (const auto& wall : walls) {
        Object& o = scene.CreateObject("wall", &parent);
        o.SetLayer(LAYER_WALL);
        o.transform.SetLocalPosition({wall.center.x, wall.center.y, 0});
        o.AddComponent<engine::BoxCollider2D>().SetSize(wall.size);
    }
}

template <class T>
T& AddPanel(Scene& scene, Object& canvas, const char* name, Panel::Type type) {
    // The panel's object is inactive, so its type is known before the panel first wakes. Screens
    // without a class of their own use plain Panel and differ by this type alone.
    Object& o = scene.CreateObject(name, &canvas, false);
    T& p = o.AddComponent<T>();
    p.panelType = type;
    return p;
}

// Creates the canvas and the empty panels and gives UIManager its pointers to them. The widgets
// come later from BuildScreenLayouts, which needs these panels to exist.
void BuildScreens(Scene& scene) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& ui = canvas.AddComponent<UIManager>();
    ui.gamePanel = &AddPanel<GamePanel>(scene, canvas, "GamePanel", Panel::Type::Game);
    ui.deadPanel = &AddPanel<DeadPanel>(scene, canvas, "DeadPanel", Panel::Type::Dead);
    ui.firstPanel = &AddPanel<Panel>(scene, canvas, "FirstPanel", Panel::Type::First);
    ui.tutorialPanel = &AddPanel<TutorialPanel>(scene, canvas, "TutorialPanel", Panel::Type::Tutorial);
    ui.skinsPanel = &AddPanel<SkinsPanel>(scene, canvas, "SkinsPanel", Panel::Type::Skins);
    ui.skinUnlockPanel = &AddPanel<SkinUnlockPanel>(scene, canvas, "SkinUnlockPanel", Panel::Type::SkinUnlock);
    ui.ratePanel = &AddPanel<Panel>(scene, canvas, "RatePanel", Panel::Type::Rate);
    ui.revivePanel = &AddPanel<RevivePanel>(scene, canvas, "RevivePanel", Panel::Type::Revive);
    ui.screenshotPanel = &AddPanel<ScreenshotPanel>(scene, canvas, "ScreenshotPanel", Panel::Type::Screenshot);
    ui.connectionLostPanel = &AddPanel<Panel>(scene, canvas, "ConnectionLostPanel", Panel::Type::ConnectionLost);
    ui.lockUIPanel = &AddPanel<Panel>(scene, canvas, "LockUIPanel", Panel::Type::LockUI);
    ui.revivePanel->isAlwaysPopup = true;
    ui.ratePanel->isAlwaysPopup = true;
    ui.lockUIPanel->isAlwaysPopup = true;
    // The pictures to share are taken by one component, settled before the first match.
    scene.CreateObject("CaptureScreenshot").AddComponent<CaptureScreenshot>();
}

void AddPool(PoolManager& pools, const GameConfig& c, const char* name, PoolManager::TemplateBuilder builder) {
    PoolManager::ObjectPool pool;
    pool.poolName = name;
    // The pool's name doubles as the key of its size in the config, so a new pool needs an entry
    // there as well.
    pool.maximumInstances = c.pools.at(name);
    // The builder is only stored here. It is not called until the PoolManager wakes at the end of
    // BuildGameScene.
    pool.templateBuilder = std::move(builder);
    pools.pools.push_back(std::move(pool));
}

}  // namespace

void BuildGameScene(Scene& scene, const GameConfig& config, std::shared_ptr<engine::Font> font) {
    // The font is moved into parts, so the parameter is empty from here on and later steps have to
    // use parts.font. The pool builders keep a reference to this local, which ties them to this
    // call.
    SceneParts parts{scene, config, std::move(font)};
    SetUpPhysics(scene);
    auto& render = scene.AddSystem<engine::RenderSystem>();
    // The screens draw over the world; canvases sign up with the UI system as they wake.
    scene.AddSystem<engine::UISystem>().AttachTo(render);
    // Pointer presses reach the widgets before the components' updates.
    scene.AddSystem<engine::EventSystem>(scene);
    scene.AddSystem<engine::TweenSystem>();
    // Pictures asked of the back end (screenshots, the new skin's picture).
    scene.AddSystem<engine::FrameCapture>();
    scene.AddSystem<RunStats>();
    scene.AddSystem<MatchEvents>();

    BuildArena(scene, config);
    BuildWalls(scene, config);

    // The following sits on the rig and the camera is its child with its own offset. KillFeel is
    // given the camera's transform, so the shake and the following work on different transforms
    // and do not overwrite each other.
    Object& rig = scene.CreateObject("CameraRig");
    auto& follow = rig.AddComponent<engine::FollowCamera>();
    follow.damping = config.followDamping;
    follow.lookAhead = config.lookAhead;
    Object& cameraObject = scene.CreateObject("GameCamera", &rig);
    cameraObject.transform.SetLocalPosition(config.cameraFirstPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = config.initialZoomFactor;
    // The same green as the ground outside the field, which the camera sees beyond the border.
    camera.backgroundColor = {0x2F / 255.0f, 0x6B / 255.0f, 0x34 / 255.0f, 1};

    // Long-lived managers first: the director reads the save record as it wakes. The service
    // hub is already there (BuildServices).
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    // Has to come before the layouts: UIManager::Instance is dereferenced below without a check
    // and relies on the canvas made here.
    BuildScreens(scene);

    // Cards wake once their values and widgets are in: each looks up its lock state in the
    // save record and sets its card up.
    Object& skins = scene.CreateObject("Skins", nullptr, false);
    std::vector<SkinController*> cards;
    // The cards keep the order of config.skins. They sleep under the inactive parent while
    // ApplySkin fills them, and the list is passed on to the screen layouts.
    for (const SkinDefinition& def : config.skins) {
        Object& card = scene.CreateObject(def.bodySkinName, &skins);
        cards.push_back(&card.AddComponent<SkinController>());
        ApplySkin(def, *cards.back());
    }

    // Steering is read before the player controller moves the fighter.
    auto& controls = scene.CreateObject("DesktopInput").AddComponent<DesktopControls>();
    Object& player = BuildFighter(parts, true, &camera);

    // Stays inactive until its tuning, player, lists and widgets are in place, since activating it
    // is what lets the GameManager start with them.
    Object& director = scene.CreateObject("GameManager", nullptr, false);
    auto& gm = director.AddComponent<GameManager>();
    ApplyTuning(config, gm);
    gm.player = player.GetComponent<Human>();
    gm.playerController = player.GetComponent<PlayerController>();
    gm.skinsParent = &skins;
    gm.eventSystem = scene.GetSystem<engine::EventSystem>();
    UIManager& ui = *UIManager::Instance;
    layout::Actions actions = ScreenActions();
    BuildSoundControls(scene, actions);
    // Builds the widgets inside the panels and returns pointers to those that other code needs.
    // The colour and skin lists are passed as addresses of the GameManager's own members, so the
    // layouts work with the same lists as the director and not with copies.
    const ScreenRefs screens =
        BuildScreenLayouts(ui, {scene, parts.font, config, actions, {&gm.humanColorList, &gm.mouthColorList, &gm.skinsList},
                                cards, MakeTutorialClip(parts.font, config, TutorialTuningFor(config))});
    // The view is added to the sprint bar's own object and given the bar's other pieces, which the
    // layouts have just made.
    auto& sprintBar = screens.sprintBar->GetObject().AddComponent<SprintBarView>();
    sprintBar.bar = screens.sprintBar;
    sprintBar.icon = screens.sprintIcon;
    sprintBar.plate = screens.sprintPlate;
    sprintBar.lip = screens.sprintLip;
    gm.mainSceneInputField = screens.mainSceneInputField;
    gm.deadSceneInputField = screens.deadSceneInputField;
    gm.skillText = screens.skillText;
    gm.leaderBoard = screens.leaderBoard;
    gm.playerboardKillText = screens.boardKills;
    gm.playerboardTimeText = screens.boardTime;
    gm.playerboardComboText = screens.boardCombo;
    gm.unlockedSkinScreenshot = screens.unlockedSkinPicture;
    controls.joystick = ui.gamePanel->joystick;
    // The cards wake here, with their widgets present, and still ahead of the director.
    skins.SetActive(true);
    // Runs after ApplyTuning has set the values and before the director wakes. An empty text means
    // the arena is usable; otherwise the exception leaves the function with neither director nor
    // pools started.
    if (const std::string problem = gm.ValidateArena(); !problem.empty())
        throw engine::ConfigError("config/game.json: arena: " + problem);
    director.SetActive(true);

    scene.CreateObject("AIManager").AddComponent<AIManager>();

    Object& poolObject = scene.CreateObject("PoolManager", nullptr, false);
    auto& pools = poolObject.AddComponent<PoolManager>();
    // Ignores the scene it is passed and uses the one in parts, which is the same. Bots get no
    // camera. The capture is by reference, so the builder is valid only while BuildGameScene is
    // running.
    AddPool(pools, config, "Human", [&parts](Scene&) -> Object& { return BuildFighter(parts, false, nullptr); });
    AddPool(pools, config, "Diglet", [](Scene& s) -> Object& { return BuildWorm(s); });
    AddPool(pools, config, "Mole", [&parts](Scene& s) -> Object& { return BuildMole(s, parts.font); });
    AddPool(pools, config, "Piece", [](Scene& s) -> Object& { return BuildPiece(s); });
    // Activated after the four pools have been listed, so that the manager finds them as it wakes
    // and calls their builders while parts still exists.
    poolObject.SetActive(true);
    // The templates capture the scene parts, which end here: the pools are full now.
    for (auto& pool : pools.pools) pool.templateBuilder = nullptr;
}

}  // namespace thumpyard
