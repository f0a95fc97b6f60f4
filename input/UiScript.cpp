/*
 * Reads a UI script from a file and turns its text into a list of timed actions, checked in full
 * before anything is played. LoadUiScript fetches the bytes, ParseUiScript cuts them into lines,
 * and a LineParser takes each line apart word by word from the left. Inside the parser an error is
 * an optional string, where no value means success. The first bad line ends the parse with a
 * message naming file and line, and no partial script is returned.
 */
#include "input/UiScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/OneLine.h"
#include "engine/ui/Canvas.h"

namespace thumpyard {

namespace {

using Kind = ScriptActionKind;

struct ActionName {
    std::string_view name;
    Kind kind;
};
// Names must match exactly, in lower case. A new action needs an entry here, a larger array size,
// and its own case in ParseArguments.
constexpr std::array<ActionName, 10> ACTIONS{{{"click", Kind::Click}, {"down", Kind::Down}, {"move", Kind::Move},
                                             {"up", Kind::Up}, {"drag", Kind::Drag}, {"key", Kind::Key},
                                             {"type", Kind::Type}, {"shot", Kind::Shot}, {"quit", Kind::Quit},
                                             {"background", Kind::Background}}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values, which a plain
               // char holding a non-ASCII byte can have.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Walks one line word by word.
class Words {
public:
    // Keeps only a view, so the text of the line must outlive this object and the words taken from
    // it.
    explicit Words(std::string_view line) : rest_(line) {}

    // The next word, empty at the end of the line.
    std::string_view Next() {
        SkipSpace();
        size_t n = 0;
        while (n < rest_.size() && !IsSpace(rest_[n])) ++n;
        // At the end of the line n stays 0, so the word is empty and further calls keep returning
        // empty words.
        const std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }
    // Everything after the next run of spaces, as it is.
    std::string_view Rest() {
        SkipSpace();
        // Empties the remainder, so a later Next finds nothing. Spaces at the end of the line are
        // kept as part of the result.
        return std::exchange(rest_, {});
    }

private:
    void SkipSpace() {
        while (!rest_.empty() && IsSpace(rest_.front())) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// A word of the script, in single quotes, for a message.
std::string Quoted(std::string_view word) { return "'" + engine::OneLine(word) + "'"; }

// Stream defaults give six significant digits: 604800 prints in full, 1.23456789 as 1.23457.
std::string FormatNumber(double number) {
    std::ostringstream out;
    out << number;
    return out.str();
}

// The whole word as a number from `low` to `high`; from_chars takes no "+", no space and no
// "0x", and the range refuses the "inf" and "nan" it reads.
bool ParseNumber(std::string_view word, double& out, double low, double high) {
    if (word.empty()) return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The end check refuses words that only begin with a number: '1.5s' stops at the 's'. The out
    // parameter may already be changed when this returns false, so callers must not use it then.
    return ec == std::errc{} && end == word.data() + word.size() && out >= low && out <= high;
}

bool EndsWithPng(std::string_view path) {
    // Longer than four characters means that '.png' alone is refused, while 'a.PNG' passes.
    return path.size() > 4 && SameIgnoringCase(path.substr(path.size() - 4), ".png");
}

// Parses one action line; on failure returns why (without the file and line).
class LineParser {
public:
    explicit LineParser(std::string_view line) : words_(line) {}

    // Each step takes the next words, so the order of the calls is the grammar. 'at 2 drag 0 0 100
    // 50 0.5' gives time 2, kind Drag, from (0, 0), to (100, 50) and duration 0.5; then no word
    // may be left over.
    std::optional<std::string> Parse(ScriptAction& action) {
        if (words_.Next() != "at") return "a line must start with 'at SECONDS'";
        const std::string_view time = words_.Next();
        if (!ParseNumber(time, action.at, 0.0, UiScript::MAX_TIME))
            return "the time " + Quoted(time) + " is not a number of seconds from 0 to " +
                   FormatNumber(UiScript::MAX_TIME) + " (a week)";
        // Kept in a member because the messages of the argument parsers below begin with the
        // action's name.
        name_ = words_.Next();
        if (name_.empty()) return std::string("an action must follow the time");
        const auto found = std::find_if(ACTIONS.begin(), ACTIONS.end(), [&](const ActionName& a) { return a.name == name_; });
        if (found == ACTIONS.end()) return "unknown action " + Quoted(name_);
        action.kind = found->kind;
        if (auto error = ParseArguments(action)) return error;
        // This cannot trip for 'key' and 'type', which have already taken the rest of the line.
        if (const std::string_view extra = words_.Next(); !extra.empty())
            return Quoted(name_) + " has an extra argument " + Quoted(extra);
        return std::nullopt;
    }

private:
    std::optional<std::string> ParseArguments(ScriptAction& action) {
        // With no default case, a compiler that warns about switches can point out a new kind that
        // is not handled here.
        switch (action.kind) {
            case Kind::Click:
            case Kind::Down:
            case Kind::Move:
            case Kind::Up: return ParsePoint(action.from, "X Y");
            case Kind::Drag: return ParseDrag(action);
            case Kind::Key: return ParseKey(action);
            case Kind::Type: return ParseText(action);
            case Kind::Shot: return ParseShot(action);
            case Kind::Quit: return std::nullopt;
            case Kind::Background: return ParseStay(action);
        }
        return std::nullopt;
    }

    std::optional<std::string> ParsePoint(engine::Vector2& point, const char* usage) {
        double x = 0.0, y = 0.0;
        // Both words are taken before either is checked, so a point with one number missing is
        // answered with the usage and not with a complaint about the first number.
        const std::string_view wx = words_.Next(), wy = words_.Next();
        if (wx.empty() || wy.empty()) return Needs(usage);
        if (!ParseCoordinate(wx, x)) return BadNumber(wx);
        if (!ParseCoordinate(wy, y)) return BadNumber(wy);
        point = {static_cast<float>(x), static_cast<float>(y)};
        return std::nullopt;
    }

    std::optional<std::string> ParseDrag(ScriptAction& action) {
        constexpr const char* USAGE = "X1 Y1 X2 Y2 SECONDS";
        // The full usage is passed on, so a drag that breaks off at either point still shows all
        // five arguments.
        if (auto error = ParsePoint(action.from, USAGE)) return error;
        if (auto error = ParsePoint(action.to, USAGE)) return error;
        const std::string_view seconds = words_.Next();
        if (seconds.empty()) return Needs(USAGE);
        // ParseNumber's lower bound is inclusive, so a duration of 0 has to be refused separately.
        if (!ParseNumber(seconds, action.duration, 0.0, UiScript::MAX_DRAG_SECONDS) || action.duration == 0.0)
            return "'drag' needs a duration above 0 and at most " + FormatNumber(UiScript::MAX_DRAG_SECONDS) +
                   " seconds, not " + Quoted(seconds);
        return std::nullopt;
    }

    // The rest of the line, as SDL's names have spaces in them ("Left Shift").
    std::optional<std::string> ParseKey(ScriptAction& action) {
        const std::string_view name = words_.Rest();
        if (name.empty()) return Needs("a key name");
        action.key = engine::KeyFromName(name);
        // A misspelt key stops the script at load time, before any of its actions has played.
        if (action.key == engine::Key::Unknown) return "unknown key " + Quoted(name);
        return std::nullopt;
    }

    std::optional<std::string> ParseText(ScriptAction& action) {
        action.text = words_.Rest();
        if (action.text.empty()) return Needs("the text to type");
        return std::nullopt;
    }

    std::optional<std::string> ParseShot(ScriptAction& action) {
        // Takes a single word, so a file name cannot contain spaces: 'my shot.png' is read as 'my'
        // and refused.
        const std::string_view file = words_.Next();
        if (!EndsWithPng(file)) return Needs("a file name ending in .png");
        action.text = file;
        return std::nullopt;
    }

    static bool ParseCoordinate(std::string_view word, double& out) {
        // Negative values are allowed, so a script can place the pointer left of or above the
        // reference origin.
        return ParseNumber(word, out, -UiScript::MAX_COORDINATE, UiScript::MAX_COORDINATE);
    }
    std::optional<std::string> ParseStay(ScriptAction& action) {
        const std::string_view seconds = words_.Next();
        if (seconds.empty()) return Needs("SECONDS");
        if (!ParseNumber(seconds, action.duration, 0.0, UiScript::MAX_TIME) || action.duration == 0.0)
            return "'background' needs seconds above 0 and at most " + FormatNumber(UiScript::MAX_TIME) + ", not " +
                   Quoted(seconds);
        return std::nullopt;
    }

    std::string Needs(const char* what) const { return Quoted(name_) + " needs " + what; }
    std::string BadNumber(std::string_view word) const {
        return Quoted(name_) + " has a bad number " + Quoted(word) + " (points are numbers from -" +
               FormatNumber(UiScript::MAX_COORDINATE) + " to " + FormatNumber(UiScript::MAX_COORDINATE) + ")";
    }

    Words words_;
    std::string_view name_;
};

bool IsIgnored(std::string_view line) {
    // Works on its own Words, which leaves the line whole for LineParser. Only a '#' that starts
    // the first word makes a comment: 'at 1 type #5' still types '#5'.
    Words words(line);
    const std::string_view first = words.Next();
    return first.empty() || first.front() == '#';
}

}  // namespace

double UiScript::EndTime() const {
    double end = 0.0;
    // Takes the largest end and not that of the last action, as a long drag can outlast the
    // actions listed after it. An empty script ends at 0.
    for (const ScriptAction& a : actions) end = std::max(end, a.EndTime());
    return end;
}

bool UiScript::HasShot() const {
    return std::any_of(actions.begin(), actions.end(), [](const ScriptAction& a) { return a.kind == Kind::Shot; });
}

UiScriptResult ParseUiScript(std::string_view text, std::string_view fileName) {
    UiScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The last line may have no newline. That case needs its own branch: npos + 1 wraps to 0,
        // nothing would be removed and the loop would not end.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the one an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a file saved with CR LF
        if (IsIgnored(line)) continue;
        auto fail = [&](const std::string& why) {
            return UiScriptResult{std::nullopt, "thumpyard: " + std::string(fileName) + ":" +
                                                    std::to_string(lineNumber) + ": " + why};
        };
        ScriptAction action;
        if (const auto error = LineParser(line).Parse(action)) return fail(*error);
        // Equal times are allowed and play in file order. ScriptPlayer::Apply stops at the first
        // action that is not yet due, so an earlier time placed after a later one would be held up
        // until the later one plays.
        if (!script.actions.empty() && action.at < script.actions.back().at)
            return fail("time " + FormatNumber(action.at) + " comes before the previous line's " +
                        FormatNumber(script.actions.back().at) + " (times must not go backwards)");
        script.actions.push_back(std::move(action));
    }
    return {std::move(script), {}};
}

UiScriptResult LoadUiScript(const std::string& path) {
    const auto unreadable = [&](const std::string& why) {
        return UiScriptResult{std::nullopt, "thumpyard: cannot read the UI script " + path + ": " + why};
    };
    // A folder opens like a file and reads as empty, which would pass for an empty script.
    std::error_code ignored;
    // The error_code form does not throw. A path that does not exist gives false here and is
    // reported by the failed open below.
    if (std::filesystem::is_directory(path, ignored)) return unreadable("it is a folder");
    // Binary mode hands over line ends as they are in the file; ParseUiScript strips the CR
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(std::strerror(errno));
    std::ostringstream text;
    // An empty file inserts nothing and leaves the text empty, which parses as a valid script with
    // no actions.
    text << in.rdbuf();
    return ParseUiScript(text.str(), path);
}

engine::Vector2 ReferenceToPixels(engine::Vector2 reference, engine::Vector2 viewportPixels) {
    const engine::Rect box = engine::Canvas::ReferenceInPixels(viewportPixels);
    // Scales first, then shifts by the corner of the reference box inside the viewport. With a box
    // starting at (100, 0) and a scale of 0.5, the point (200, 40) lands on pixel (200, 20).
    return engine::Vector2{box.x, box.y} + reference * engine::Canvas::FitScale(viewportPixels);
}

}  // namespace thumpyard
