#pragma once
// A UI script: timed pointer and key actions that drive a whole flow without a person, one
// action a line:
//
//   at 1.5 click 960 540          press on that frame, release on the next
//   at 2.0 down 300 800           press (held until an `up`)
//   at 2.2 move 500 800           pointer only
//   at 2.4 up 500 800             release
//   at 2.5 drag 300 800 700 800 0.5   press, move linearly for 0.5 s, release at the end
//   at 3.0 key Escape             press on that frame, release on the next
//   at 3.2 type Alice Smith       the rest of the line as typed text, on one frame
//   at 4.0 shot menu.png          a PNG of the frame drawn at that time
//   at 5.0 background 61          the game goes to the background, 61 s pass on the device's
//                                 clocks, and it comes back
//   at 9.0 quit                   ends the run as closing the window does
//
// Key names are SDL's ("Escape", "Return", "Left Shift", "F11"), in any case. Times are
// seconds of the run's clock, in non-decreasing order, at most a week. Points are on the
// 1920x1080 reference layout, origin top-left, y down, at most 10000 units off either axis.
// Numbers are plain decimals (no "+", no hexadecimal). Blank lines and lines starting with
// '#' are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace thumpyard {

enum class ScriptActionKind { Click, Down, Move, Up, Drag, Key, Type, Shot, Quit, Background };

struct ScriptAction {
    double at = 0.0;  // seconds of the run's clock
    ScriptActionKind kind = ScriptActionKind::Quit;
    engine::Vector2 from{};   // reference point of every pointer action (the start of a drag)
    engine::Vector2 to{};     // the end of a drag
    double duration = 0.0;    // seconds a drag takes, or a background stay lasts
    engine::Key key = engine::Key::Unknown;
    std::string text;         // typed text, or the file a shot is written to

    // When the action is over: a drag ends at its release, everything else where it starts.
    double EndTime() const { return kind == ScriptActionKind::Drag ? at + duration : at; }
};

struct UiScript {
    static constexpr double MAX_TIME = 7 * 24 * 3600.0;  // a week of the run's clock
    static constexpr double MAX_DRAG_SECONDS = 3600.0;
    static constexpr double MAX_COORDINATE = 10000.0;   // reference units off the layout's axes

    std::vector<ScriptAction> actions;  // in time order

    // The end of the last action; 0 for an empty script.
    double EndTime() const;
    bool HasShot() const;
};

struct UiScriptResult {
    std::optional<UiScript> script;  // empty on error
    std::string error;               // one line naming the file and, when it applies, the line
};

// Parses the text of a script; `fileName` only names it in errors.
UiScriptResult ParseUiScript(std::string_view text, std::string_view fileName);
// Reads and parses the script file at `path`.
UiScriptResult LoadUiScript(const std::string& path);

// Where a reference-layout point (origin top-left, y down) falls in a viewport of
// `viewportPixels`: on the reference screen as the canvas fits it, centred in the viewport.
engine::Vector2 ReferenceToPixels(engine::Vector2 reference, engine::Vector2 viewportPixels);

}  // namespace thumpyard
