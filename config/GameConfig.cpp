/*
 * Reads the game's tuning, colour palettes and skins from three JSON texts into one GameConfig,
 * and refuses values the game could not work with. Load fetches the texts and Parse runs the
 * loaders on them; each loader takes values from a node with a range and then checks how they
 * relate. Faults are raised through Fail on the node concerned, so the message can point at the
 * key to edit. Order matters: the HUD check needs the fighters' values, and the last contrast
 * check needs both palettes and skins.
 */
#include "config/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/platform/ConfigFile.h"

namespace thumpyard {

using engine::ConfigFile;

namespace {

using Node = ConfigFile::Node;
using Range = ConfigFile::Range;

// Each value's own bounds: what the game can play with, far beyond what tuning needs. Lengths
// are metres, times seconds.
constexpr Range POSITION{-1000, 1000};           // arena edges and the camera's start
constexpr Range WALL_MARGIN{0, 100};
constexpr Range BODY_SIZE{0, 20, true};          // head and hammer scales
constexpr Range SPEED{0, 100, true};             // metres per second
constexpr Range KILLS_TO_GROW{0, 10000, true};
constexpr Range DURATION{0, 600, true};
constexpr Range DURATION_OR_NONE{0, 600};
constexpr Range SIZE_FACTOR{0, 10, true};        // the sprint's growth
constexpr Range PUSH{0, 1000, true};
constexpr Range VIEW_SIZE{0, 1000, true};        // half the view's height
constexpr Range LOOK_AHEAD{0, 10};               // seconds of motion the camera leads by
constexpr Range CANVAS_SIZE{0, 1080, true};      // units of the 1920x1080 canvas
constexpr Range BUTTON_SCALE{0, 10, true};
constexpr Range PROGRESS_THRESHOLD{0, 1000000};  // kills, points, seconds or combo of a skin
// A pool is built whole at start-up: its size bounds the time and memory that takes.
constexpr int MAX_POOL_SIZE = 2000;
// Both limits are inclusive: a list of 64 passes and one of 65 is refused.
constexpr size_t MAX_COLOURS = 64;
constexpr size_t MAX_SKINS = 64;

void Ordered(const Node& section, const std::string& lowKey, float low, const std::string& highKey, float high) {
    // Equal values are refused as well: 5 and 5 leaves no span between low and high. Written as a
    // negation, the test also catches NaN, for which every comparison is false. The fault is
    // reported at the high key.
    if (!(low < high)) section[highKey].Fail("must be greater than " + lowKey);
}

void LoadArena(const Node& arena, GameConfig& c) {
    c.min_x_position = arena.Number("min_x_position", POSITION);
    c.max_x_position = arena.Number("max_x_position", POSITION);
    c.min_y_position = arena.Number("min_y_position", POSITION);
    c.max_y_position = arena.Number("max_y_position", POSITION);
    c.wallMargin = arena.NumberOr("wallMargin", 1.5f, WALL_MARGIN);
    // Compared only after both ends are read; each may lie within POSITION and the pair still be
    // the wrong way round, as with 10 and -10.
    Ordered(arena, "min_x_position", c.min_x_position, "max_x_position", c.max_x_position);
    Ordered(arena, "min_y_position", c.min_y_position, "max_y_position", c.max_y_position);
}

void LoadFighters(const Node& f, GameConfig& c) {
    c.minHeadSize = f.Number("minHeadSize", BODY_SIZE);
    c.maxHeadSize = f.Number("maxHeadSize", BODY_SIZE);
    c.minHammerSize = f.Number("minHammerSize", BODY_SIZE);
    c.maxHammerSize = f.Number("maxHammerSize", BODY_SIZE);
    Ordered(f, "minHeadSize", c.minHeadSize, "maxHeadSize", c.maxHeadSize);
    Ordered(f, "minHammerSize", c.minHammerSize, "maxHammerSize", c.maxHammerSize);
    c.minHumanMovementSpeed = f.Number("minHumanMovementSpeed", SPEED);
    c.maxHumanMovementSpeed = f.Number("maxHumanMovementSpeed", SPEED);
    Ordered(f, "minHumanMovementSpeed", c.minHumanMovementSpeed, "maxHumanMovementSpeed", c.maxHumanMovementSpeed);
    c.killCountToReachMax = f.Number("killCountToReachMax", KILLS_TO_GROW);
    c.initialComboTimer = f.Number("initialComboTimer", DURATION);
    c.immunityCooldown = f.Number("immunityCooldown", DURATION_OR_NONE);
    c.pushEffectConstant = f.Number("pushEffectConstant", PUSH);
    c.sprintStayTime = f.Number("sprintStayTime", DURATION);
    c.sprintHammerSizeConstant = f.Number("sprintHammerSizeConstant", SIZE_FACTOR);
    c.sprintHeadSizeConstant = f.Number("sprintHeadSizeConstant", SIZE_FACTOR);
    c.sprintCooldown = f.Number("sprintCooldown", DURATION);
}

void LoadCamera(const Node& cam, GameConfig& c) {
    c.initialZoomFactor = cam.Number("initialZoomFactor", VIEW_SIZE);
    c.minZoomValue = cam.Number("minZoomValue", VIEW_SIZE);
    c.cameraFirstPosition = cam["cameraFirstPosition"].Vector3Value(POSITION);
    c.cameraChangeTargetCooldown = cam.Number("cameraChangeTargetCooldown", DURATION);
    c.followDamping = cam.Number("followDamping", DURATION_OR_NONE);
    c.lookAhead = cam.Number("lookAhead", LOOK_AHEAD);
}

void LoadHud(const Node& hud, GameConfig& c) {
    c.hud.comboAnimStartTime = hud.Number("comboAnimStartTime", DURATION);
    // Reads a value that LoadFighters has stored, so that loader must run first. With a combo
    // timer of 3 seconds, a start time of 3 is refused and 2.9 passes.
    if (c.hud.comboAnimStartTime >= c.initialComboTimer)
        hud["comboAnimStartTime"].Fail("must be shorter than fighters.initialComboTimer, which the banner fades within");
    c.hud.attackButtonSize = hud.Number("attackButtonSize", CANVAS_SIZE);
    c.hud.skillButtonSize = hud.Number("skillButtonSize", CANVAS_SIZE);
    c.hud.skillButtonScale = hud.Number("skillButtonScale", BUTTON_SCALE);
    c.hud.tutorialAttackText = hud.String("tutorialAttackText");
    c.hud.tutorialSprintText = hud.String("tutorialSprintText");
}

void LoadPools(const Node& pools, const GameConfig::PoolMinimums& poolMinimums, GameConfig& c) {
    // The caller's map decides which pools are read: a pool in the file that has no minimum here
    // is neither checked nor stored.
    for (const auto& [name, minimum] : poolMinimums) {
        const int n = pools[name].Integer({0, MAX_POOL_SIZE});
        // The minimum itself is enough: for a minimum of 40, 39 fails and 40 passes. A minimum
        // above MAX_POOL_SIZE could not be met by any value in range.
        if (n < minimum) pools[name].Fail("must be at least " + std::to_string(minimum) + " to hold the population");
        c.pools[name] = n;
    }
}

void LoadGame(const ConfigFile& file, const GameConfig::PoolMinimums& poolMinimums, GameConfig& c) {
    const Node root = file.Root();
    LoadArena(root["arena"], c);
    LoadFighters(root["fighters"], c);
    LoadCamera(root["camera"], c);
    const Node d = root["director"];
    c.backButtonCooldown = d.Number("backButtonCooldown", DURATION);
    c.closeToastText = d.String("closeToastText");
    // Must stay after LoadFighters, whose initialComboTimer the HUD check compares against.
    LoadHud(root["hud"], c);
    LoadPools(root["pools"], poolMinimums, c);
}

std::vector<engine::Color> ColorList(const Node& root, const std::string& key) {
    std::vector<engine::Color> out;
    for (const Node& item : root[key].Items()) out.push_back(item.ColorValue());
    // An empty list would leave no colour for an id to index.
    if (out.empty()) root[key].Fail("must hold at least one colour");
    if (out.size() > MAX_COLOURS) root[key].Fail("must hold at most " + std::to_string(MAX_COLOURS) + " colours");
    return out;
}

void LoadPalettes(const ConfigFile& file, GameConfig& c) {
    const Node root = file.Root();
    // Read first because its length is the measure for the other three lists.
    c.humanColorList = ColorList(root, "humanColorList");
    c.mouthColorList = ColorList(root, "mouthColorList");
    c.sprintBarColorList = ColorList(root, "sprintBarColorList");
    c.sprintIconColorList = ColorList(root, "sprintIconColorList");
    // One colour id indexes all four lists.
    for (const char* key : {"mouthColorList", "sprintBarColorList", "sprintIconColorList"})
        if (ColorList(root, key).size() != c.humanColorList.size())
            root[key].Fail("must hold as many colours as humanColorList (" + std::to_string(c.humanColorList.size()) + ")");
}

// The cast matters here and in the two tests below: char may be signed, and the <cctype> functions
// are undefined for negative values, which bytes of non-ASCII UTF-8 text would give.
bool IsCapital(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsSmall(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "metalHead" -> "Metal Head", "myURLSkin" -> "My URL Skin": a word starts at a capital that
// follows a small letter or a digit, or at the last capital of a run that a small letter follows.
std::string InWords(const std::string& camelCase) {
    std::string words;
    for (size_t i = 0; i < camelCase.size(); ++i) {
        const char c = camelCase[i];
        // The first character is handled apart because it has no predecessor for the lookup below.
        // An empty name skips the loop and stays empty.
        if (i == 0) {
            words += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        const char before = camelCase[i - 1];
        // In "myURLSkin", the S follows the capital L and precedes the small k, so a space goes
        // before it. The R follows a capital too, but the L after it is not small, so "URL" stays
        // whole. The length test keeps a final capital from reading past the end.
        const bool endsCapitals = IsCapital(before) && i + 1 < camelCase.size() && IsSmall(camelCase[i + 1]);
        // A digit does not open a word itself: "skin2Go" becomes "Skin2 Go".
        if (IsCapital(c) && (IsSmall(before) || IsDigit(before) || endsCapitals)) words += ' ';
        words += c;
    }
    return words;
}

std::string DisplayName(const Node& s, const std::string& bodySkinName) {
    if (!s.Has("displayName")) return InWords(bodySkinName);
    const std::string name = s.String("displayName");
    // The search also finds nothing in an empty string, so "" and a name of blanks are both
    // refused. Leaving the key out is how a skin gets the name derived from bodySkinName.
    if (name.find_first_not_of(" \t") == std::string::npos) s["displayName"].Fail("must not be empty");
    return name;
}

// A skin tied to a social page unlocks when the page is followed; a threshold would let
// progress unlock it as well.
void CheckFollowSkin(const Node& s, const SkinDefinition& d) {
    // The four page flags alone trigger the check; a default or watch-ad skin may carry
    // thresholds.
    if (!d.isLikeFacebookSkin && !d.isFollowTwitterSkin && !d.isYoutubeSkin && !d.isInstagramSkin) return;
    // Each value is paired with its key in the file, so the fault lands on the threshold that is
    // set.
    const std::pair<const char*, int> thresholds[] = {{"killProgressCount", d.killProgressCount},
                                                      {"oneGameKillCount", d.oneGameKillCount},
                                                      {"scoreCount", d.scoreCount},
                                                      {"surviveTime", d.surviveTime},
                                                      {"maxComboCount", d.maxComboCount}};
    for (const auto& [key, value] : thresholds)
        if (value != 0) s[key].Fail("must be 0 for a skin unlocked by following a page");
}

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
float Luminance(const engine::Color& c) {
    // The channels must be made linear before weighting, because the weights apply to light and
    // not to stored sRGB values: a grey of 0.5 has a luminance of about 0.21. Channels are
    // expected from 0 to 1, and alpha plays no part.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

std::string RatioText(float ratio) {
    char text[32];
    // Rounded for the message only: 2.96 is shown as 3.0:1, while the check compares the exact
    // ratio.
    std::snprintf(text, sizeof text, "%.1f:1", static_cast<double>(ratio));
    return text;
}

// The sprint button's bolt must stand out from the plate it is drawn on, whichever skin is
// worn: a pair below the ratio is refused rather than shipped unreadable.
void CheckBoltContrast(const Node& at, const engine::Color& bolt, const engine::Color& plate, const std::string& plateKey) {
    // `at` is the bolt colour's node, so a failing pair is reported there and the plate is named
    // in the text.
    const float ratio = ContrastRatio(bolt, plate);
    if (ratio < SkinDefinition::MIN_SPRINT_ICON_CONTRAST)
        at.Fail("contrast " + RatioText(ratio) + " against " + plateKey + ", needs at least " +
                RatioText(SkinDefinition::MIN_SPRINT_ICON_CONTRAST));
}

// Reads one skin and checks it on its own; rules that span several skins are left to LoadSkins.
// The steps depend on each other: the display name falls back on bodySkinName, and both checks
// need the fields read just before them.
SkinDefinition ReadSkin(const Node& s) {
    SkinDefinition d;
    d.bodySkinName = s.String("bodySkinName");
    if (d.bodySkinName.empty()) s["bodySkinName"].Fail("must not be empty");
    d.header = s.String("header");
    d.displayName = DisplayName(s, d.bodySkinName);
    d.isDefaultSkin = s.BoolOr("isDefaultSkin", false);
    d.isLikeFacebookSkin = s.BoolOr("isLikeFacebookSkin", false);
    d.isFollowTwitterSkin = s.BoolOr("isFollowTwitterSkin", false);
    d.isYoutubeSkin = s.BoolOr("isYoutubeSkin", false);
    d.isInstagramSkin = s.BoolOr("isInstagramSkin", false);
    d.isWatchAdSkin = s.BoolOr("isWatchAdSkin", false);
    d.killProgressCount = s.IntegerOr("killProgressCount", 0, PROGRESS_THRESHOLD);
    d.oneGameKillCount = s.IntegerOr("oneGameKillCount", 0, PROGRESS_THRESHOLD);
    d.scoreCount = s.IntegerOr("scoreCount", 0, PROGRESS_THRESHOLD);
    d.surviveTime = s.IntegerOr("surviveTime", 0, PROGRESS_THRESHOLD);
    d.maxComboCount = s.IntegerOr("maxComboCount", 0, PROGRESS_THRESHOLD);
    CheckFollowSkin(s, d);
    d.skinColor = s.ColorValue("skinColor");
    d.mouthColor = s.ColorValue("mouthColor");
    d.hammerColor = s.ColorValue("hammerColor");
    d.skillBarColor = s.ColorValue("skillBarColor");
    d.skillIconColor = s.ColorValue("skillIconColor");
    d.skillButtonColor = s.ColorValue("skillButtonColor");
    // Tests the skin's own bolt colour. The default skin also faces the palette's colours later,
    // in CheckPaletteBolts.
    CheckBoltContrast(s["skillIconColor"], d.skillIconColor, d.skillButtonColor, "skillButtonColor");
    return d;
}

void LoadSkins(const ConfigFile& file, GameConfig& c) {
    const Node list = file.Root()["skins"];
    const std::vector<Node> items = list.Items();
    // Tested before the loop, so an oversized list is refused before its skins are read.
    if (items.size() > MAX_SKINS) list.Fail("must hold at most " + std::to_string(MAX_SKINS) + " skins");
    std::set<std::string> names;
    int defaults = 0;
    for (const Node& s : items) {
        SkinDefinition d = ReadSkin(s);
        // insert reports false in `second` when the name is already in the set. The name and the
        // default flag must be used before `d` is moved into the list below.
        if (!names.insert(d.bodySkinName).second) s["bodySkinName"].Fail("\"" + d.bodySkinName + "\" is listed twice");
        defaults += d.isDefaultSkin ? 1 : 0;
        c.skins.push_back(std::move(d));
    }
    // Zero fails as well as two, so an empty skin list is refused here.
    if (defaults != 1) list.Fail("exactly one skin must have \"isDefaultSkin\": true");
    // Bots draw among these skins by name.
    for (const char* name : {"laundryMan", "illusionist", "cook", "metalHead", "viking", "pirate", "cowboy"})
        if (!names.count(name)) list.Fail(std::string("the bots' skin \"") + name + "\" is missing");
}

// The classic skin's bolt takes the colour palette's sprint icon colours instead of its own:
// each of them must stand out from the classic skin's plate.
void CheckPaletteBolts(const ConfigFile& palettes, const GameConfig& c) {
    // The entries are taken again as nodes because the stored colours no longer know their place
    // in the file; entry i of both lists is the same colour, so a fault points at the exact
    // palette entry.
    const std::vector<Node> items = palettes.Root()["sprintIconColorList"].Items();
    for (const SkinDefinition& d : c.skins) {
        if (!d.isDefaultSkin) continue;
        for (size_t i = 0; i < items.size() && i < c.sprintIconColorList.size(); ++i)
            CheckBoltContrast(items[i], c.sprintIconColorList[i], d.skillButtonColor,
                              "the skillButtonColor of skin \"" + d.bodySkinName + "\" in config/skins.json");
    }
}

}  // namespace

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant. The 0.05 keeps black
    // from dividing by zero: black against white gives 1.05 / 0.05 = 21, and two equal colours
    // give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

GameConfig GameConfig::Load(const std::string& configDir, const PoolMinimums& poolMinimums) {
    const auto read = [&configDir](const char* file) {
        // The first argument is the path to open; the second is a fixed label that does not depend
        // on configDir.
        return ConfigFile::ReadText(configDir + "/" + file, std::string("config/") + file);
    };
    // The order must follow the members of Texts: game, palettes, skins. The three values have the
    // same type, so a swap would compile and hand each loader the wrong file.
    return Parse({read("game.json"), read("palettes.json"), read("skins.json")}, poolMinimums);
}

GameConfig GameConfig::Parse(const Texts& texts, const PoolMinimums& poolMinimums) {
    GameConfig c;
    LoadGame(ConfigFile::Parse(texts.game, "config/game.json"), poolMinimums, c);
    // Kept in a variable because the palettes are needed twice: to load the lists and, once the
    // skins are known, to check them against the default skin's plate.
    const ConfigFile palettes = ConfigFile::Parse(texts.palettes, "config/palettes.json");
    LoadPalettes(palettes, c);
    LoadSkins(ConfigFile::Parse(texts.skins, "config/skins.json"), c);
    CheckPaletteBolts(palettes, c);
    return c;
}

}  // namespace thumpyard
