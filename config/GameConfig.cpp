#include "config/GameConfig.h"

#include <cctype>
#include <set>

#include "engine/platform/ConfigFile.h"

namespace thumpyard {

using engine::ConfigFile;

namespace {

using Node = ConfigFile::Node;

float Positive(const Node& section, const std::string& key) {
    const float v = section.Number(key);
    if (v <= 0.0f) section[key].Fail("must be above 0");
    return v;
}

void Ordered(const Node& section, const std::string& lowKey, float low, const std::string& highKey, float high) {
    if (!(low < high)) section[highKey].Fail("must be greater than " + lowKey);
}

void LoadGame(const ConfigFile& file, const GameConfig::PoolMinimums& poolMinimums, GameConfig& c) {
    const Node root = file.Root();
    const Node arena = root["arena"];
    c.min_x_position = arena.Number("min_x_position");
    c.max_x_position = arena.Number("max_x_position");
    c.min_y_position = arena.Number("min_y_position");
    c.max_y_position = arena.Number("max_y_position");
    c.wallMargin = arena.NumberOr("wallMargin", 1.5f);
    Ordered(arena, "min_x_position", c.min_x_position, "max_x_position", c.max_x_position);
    Ordered(arena, "min_y_position", c.min_y_position, "max_y_position", c.max_y_position);

    const Node f = root["fighters"];
    c.minHeadSize = Positive(f, "minHeadSize");
    c.maxHeadSize = Positive(f, "maxHeadSize");
    c.minHammerSize = Positive(f, "minHammerSize");
    c.maxHammerSize = Positive(f, "maxHammerSize");
    Ordered(f, "minHeadSize", c.minHeadSize, "maxHeadSize", c.maxHeadSize);
    Ordered(f, "minHammerSize", c.minHammerSize, "maxHammerSize", c.maxHammerSize);
    c.minHumanMovementSpeed = Positive(f, "minHumanMovementSpeed");
    c.maxHumanMovementSpeed = Positive(f, "maxHumanMovementSpeed");
    Ordered(f, "minHumanMovementSpeed", c.minHumanMovementSpeed, "maxHumanMovementSpeed", c.maxHumanMovementSpeed);
    c.killCountToReachMax = Positive(f, "killCountToReachMax");
    c.initialComboTimer = Positive(f, "initialComboTimer");
    c.immunityCooldown = f.Number("immunityCooldown");
    c.pushEffectConstant = Positive(f, "pushEffectConstant");
    c.sprintStayTime = Positive(f, "sprintStayTime");
    c.sprintHammerSizeConstant = Positive(f, "sprintHammerSizeConstant");
    c.sprintHeadSizeConstant = Positive(f, "sprintHeadSizeConstant");
    c.sprintCooldown = Positive(f, "sprintCooldown");

    const Node cam = root["camera"];
    c.initialZoomFactor = Positive(cam, "initialZoomFactor");
    c.minZoomValue = Positive(cam, "minZoomValue");
    c.cameraFirstPosition = cam["cameraFirstPosition"].Vector3Value();
    c.cameraChangeTargetCooldown = Positive(cam, "cameraChangeTargetCooldown");
    c.followDamping = cam.Number("followDamping");
    c.lookAhead = cam.Number("lookAhead");
    if (c.followDamping < 0.0f) cam["followDamping"].Fail("must be 0 or more");

    const Node d = root["director"];
    c.backButtonCooldown = Positive(d, "backButtonCooldown");
    c.closeToastText = d.String("closeToastText");

    const Node hud = root["hud"];
    c.hud.comboAnimStartTime = Positive(hud, "comboAnimStartTime");
    if (c.hud.comboAnimStartTime >= c.initialComboTimer)
        hud["comboAnimStartTime"].Fail("must be shorter than fighters.initialComboTimer, which the banner fades within");
    c.hud.attackButtonSize = Positive(hud, "attackButtonSize");
    c.hud.skillButtonSize = Positive(hud, "skillButtonSize");
    c.hud.skillButtonScale = Positive(hud, "skillButtonScale");
    c.hud.tutorialAttackText = hud.String("tutorialAttackText");
    c.hud.tutorialSprintText = hud.String("tutorialSprintText");

    const Node pools = root["pools"];
    for (const auto& [name, minimum] : poolMinimums) {
        const int n = pools[name].Integer();
        if (n < minimum) pools[name].Fail("must be at least " + std::to_string(minimum) + " to hold the population");
        c.pools[name] = n;
    }
}

std::vector<engine::Color> ColorList(const Node& root, const std::string& key) {
    std::vector<engine::Color> out;
    for (const Node& item : root[key].Items()) out.push_back(item.ColorValue());
    if (out.empty()) root[key].Fail("must hold at least one colour");
    return out;
}

void LoadPalettes(const ConfigFile& file, GameConfig& c) {
    const Node root = file.Root();
    c.humanColorList = ColorList(root, "humanColorList");
    c.mouthColorList = ColorList(root, "mouthColorList");
    c.sprintBarColorList = ColorList(root, "sprintBarColorList");
    c.sprintIconColorList = ColorList(root, "sprintIconColorList");
    // One colour id indexes all four lists.
    for (const char* key : {"mouthColorList", "sprintBarColorList", "sprintIconColorList"})
        if (ColorList(root, key).size() != c.humanColorList.size())
            root[key].Fail("must hold as many colours as humanColorList (" + std::to_string(c.humanColorList.size()) + ")");
}

bool IsCapital(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsSmall(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "metalHead" -> "Metal Head", "myURLSkin" -> "My URL Skin": a word starts at a capital that
// follows a small letter or a digit, or at the last capital of a run that a small letter follows.
std::string InWords(const std::string& camelCase) {
    std::string words;
    for (size_t i = 0; i < camelCase.size(); ++i) {
        const char c = camelCase[i];
        if (i == 0) {
            words += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        const char before = camelCase[i - 1];
        const bool endsCapitals = IsCapital(before) && i + 1 < camelCase.size() && IsSmall(camelCase[i + 1]);
        if (IsCapital(c) && (IsSmall(before) || IsDigit(before) || endsCapitals)) words += ' ';
        words += c;
    }
    return words;
}

std::string DisplayName(const Node& s, const std::string& bodySkinName) {
    if (!s.Has("displayName")) return InWords(bodySkinName);
    const std::string name = s.String("displayName");
    if (name.find_first_not_of(" \t") == std::string::npos) s["displayName"].Fail("must not be empty");
    return name;
}

// A skin tied to a social page unlocks when the page is followed; a threshold would let
// progress unlock it as well.
void CheckFollowSkin(const Node& s, const SkinDefinition& d) {
    if (!d.isLikeFacebookSkin && !d.isFollowTwitterSkin && !d.isYoutubeSkin && !d.isInstagramSkin) return;
    const std::pair<const char*, int> thresholds[] = {{"killProgressCount", d.killProgressCount},
                                                      {"oneGameKillCount", d.oneGameKillCount},
                                                      {"scoreCount", d.scoreCount},
                                                      {"surviveTime", d.surviveTime},
                                                      {"maxComboCount", d.maxComboCount}};
    for (const auto& [key, value] : thresholds)
        if (value != 0) s[key].Fail("must be 0 for a skin unlocked by following a page");
}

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
    d.killProgressCount = s.IntegerOr("killProgressCount", 0);
    d.oneGameKillCount = s.IntegerOr("oneGameKillCount", 0);
    d.scoreCount = s.IntegerOr("scoreCount", 0);
    d.surviveTime = s.IntegerOr("surviveTime", 0);
    d.maxComboCount = s.IntegerOr("maxComboCount", 0);
    CheckFollowSkin(s, d);
    d.skinColor = s.ColorValue("skinColor");
    d.mouthColor = s.ColorValue("mouthColor");
    d.hammerColor = s.ColorValue("hammerColor");
    d.skillBarColor = s.ColorValue("skillBarColor");
    d.skillIconColor = s.ColorValue("skillIconColor");
    return d;
}

void LoadSkins(const ConfigFile& file, GameConfig& c) {
    const Node list = file.Root()["skins"];
    std::set<std::string> names;
    int defaults = 0;
    for (const Node& s : list.Items()) {
        SkinDefinition d = ReadSkin(s);
        if (!names.insert(d.bodySkinName).second) s["bodySkinName"].Fail("\"" + d.bodySkinName + "\" is listed twice");
        defaults += d.isDefaultSkin ? 1 : 0;
        c.skins.push_back(std::move(d));
    }
    if (defaults != 1) list.Fail("exactly one skin must have \"isDefaultSkin\": true");
    // Bots draw among these skins by name.
    for (const char* name : {"laundryMan", "illusionist", "cook", "metalHead", "viking", "pirate", "cowboy"})
        if (!names.count(name)) list.Fail(std::string("the bots' skin \"") + name + "\" is missing");
}

}  // namespace

GameConfig GameConfig::Load(const std::string& configDir, const PoolMinimums& poolMinimums) {
    GameConfig c;
    LoadGame(ConfigFile::Load(configDir + "/game.json", "config/game.json"), poolMinimums, c);
    LoadPalettes(ConfigFile::Load(configDir + "/palettes.json", "config/palettes.json"), c);
    LoadSkins(ConfigFile::Load(configDir + "/skins.json", "config/skins.json"), c);
    return c;
}

}  // namespace thumpyard
