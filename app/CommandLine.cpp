/*
 * Turns the program's arguments into a CommandLine, or into one line of error text and no options.
 * ParseCommandLine walks the arguments once from left to right; an option that takes a value pulls
 * in the next argument, and the small parsers above it refuse what is malformed or out of bounds.
 * The first failure ends the walk and drops what was gathered so far, so a caller gets either a
 * complete set of options or an error. Defaults that depend on several options are settled after
 * the walk.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>

#include "engine/platform/WebAddress.h"

namespace thumpyard {

namespace {

// from_chars takes no leading space, no "+" and no "0x": the whole text must be the number.
template <class Number>
bool ParseExact(const std::string& text, Number& out) {
    const char* const end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, out);
    // Reading may stop early without a failure: "60s" yields 60 with stop at the "s", and the
    // comparison with end refuses it. A number too large for the type of out sets failure instead
    // of wrapping.
    return !text.empty() && failure == std::errc{} && stop == end;
}

// Reads the text as a double, checks the range, then narrows to float. "2.5" and "604800" pass;
// "0", "-1" and "604801" are refused.
bool ParseSeconds(const std::string& text, float& out) {
    double seconds = 0.0;
    // The range check also refuses the "inf" and "nan" that from_chars reads.
    if (!ParseExact(text, seconds) || !(seconds > 0.0 && seconds <= CommandLine::MAX_SECONDS)) return false;
    out = static_cast<float>(seconds);
    // A tiny positive double can become zero when narrowed: 1e-60 passes the range check but is 0
    // as a float. Zero means "until quit" in CommandLine, so it must not get through as a given
    // length.
    return out > 0.0f;
}

// The limit is read from MAX_SECONDS and goes through long so that it prints as 604800 without
// decimals. The words "a week" are fixed text and have to be changed together with the constant.
std::string SecondsProblem() {
    return "thumpyard: --seconds needs a number of seconds above 0 and at most " +
           std::to_string(static_cast<long>(CommandLine::MAX_SECONDS)) + " (a week), like 60 or 2.5";
}

// Splits at the first "x", so "1280x720" gives 1280 and 720. A second "x" stays in the height's
// text, where ParseExact refuses it. Both outputs are left alone unless the whole size is valid.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed as 64-bit unsigned so that the bounds are checked before narrowing: 4294968576 would
    // become 1280 in 32 bits, but here it is still too large and is refused. A minus sign does not
    // parse at all.
    uint64_t pw = 0, ph = 0;
    if (!ParseExact(text.substr(0, x), pw) || !ParseExact(text.substr(x + 1), ph)) return false;
    // Below this nothing of the game is readable; above it no screen exists.
    if (pw < 160 || ph < 90 || pw > 7680 || ph > 4320) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// An address the game may reach (https; http only on this machine); false with `why` set.
bool ParseAddress(const std::string& text, std::string& out, std::string& why) {
    // An empty text from Problem means the address is acceptable. Since why is overwritten either
    // way, the caller's preset wording survives only when this function is not reached.
    why = engine::WebAddress::Problem(text);
    if (!why.empty()) return false;
    // Trailing slashes are cut from the stored copy, so an address ending in "/v1//" is kept as
    // "/v1". On a refusal out keeps its earlier value.
    out = text;
    while (out.ends_with('/')) out.pop_back();
    return true;
}

bool EndsWithPng(const std::string& path) {
    // Five characters are the least that leave a name before the ending: "a.png" passes and ".png"
    // alone does not. The check also keeps the substr below from starting before the text.
    if (path.size() < 5) return false;
    std::string ext = path.substr(path.size() - 4);
    // std::tolower is undefined for negative values other than EOF, and a plain char of a
    // non-ASCII name may be negative, hence the step through unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

}  // namespace

// This text is written by hand, including the default size, the 60 seconds and the week. A change
// to an option in ParseCommandLine or to a constant in CommandLine needs the matching change here.
std::string UsageText() {
    return "usage: thumpyard [--headless] [--seed N] [--seconds S] [--autostart] [--autopilot] [--report]\n"
           "                 [--screenshot FILE.png] [--size WxH] [--ui-script FILE] [--data-dir DIR]\n"
           "                 [--ads fill=F,latency=S,watch=full|skip|error] [--offline]\n"
           "                 [--consent accept|decline|ask] [--games signin=A,latency=S]\n"
           "                 [--crosspromo-url URL] [--settings-url URL]\n"
           "                 [--help] [--version]\n"
           "       thumpyard --dump-save [--data-dir DIR]\n"
           "\n"
           "  --headless         run without a window, in fixed 1/60 s frames as fast as possible\n"
           "  --seed N           seed of the game's random draws (default: from the clock)\n"
           "  --seconds S        stop after S simulated seconds, at most a week (default 60 when headless)\n"
           "  --autostart        press Play on the menus as a player would, at once and 3 s after\n"
           "                     each match ends (closing the first-time tutorial on the way)\n"
           "  --autopilot        a bot's brain steers the player's fighter (attract mode, tests)\n"
           "  --report           print a JSON summary of the run on stdout at exit\n"
           "  --screenshot FILE  write the last frame as a PNG (works headless)\n"
           "  --size WxH         window or picture size in pixels (default: the window's last size,\n"
           "                     else 1280x720)\n"
           "  --ui-script FILE   replay the timed pointer and key actions of FILE, one a line:\n"
           "                       at SECONDS click X Y | down X Y | move X Y | up X Y\n"
           "                       at SECONDS drag X1 Y1 X2 Y2 DURATION | key NAME | type TEXT\n"
           "                       at SECONDS shot FILE.png | quit\n"
           "                     points on the 1920x1080 layout, origin top-left; headless runs\n"
           "                     end 1 s after the last action unless --seconds is given\n"
           "  --data-dir DIR     where player data is kept (default $XDG_DATA_HOME/thumpyard)\n"
           "  --dump-save        print the player's saved progress (decoded XML) and exit\n"
           "  --ads SETTINGS     the desktop ad network: fill rate 0..1, answer latency in seconds,\n"
           "                     and how unattended (headless) ads end (default fill=0.9,latency=1.5,\n"
           "                     watch=full); every call goes to <data dir>/sdk/ads.jsonl\n"
           "  --offline          the game sees no network (no ad is requested)\n"
           "  --consent ANSWER   how the privacy consent card is answered: accept, decline or ask\n"
           "                     (the player answers; default in the window, accept when headless)\n"
           "  --games SETTINGS   the desktop games service: how its sign-in card is answered (signin=\n"
           "                     accept, decline, fail or ask; default ask in the window, accept when\n"
           "                     headless) and seconds to each answer (latency, default 0.25); every\n"
           "                     call goes to <data dir>/sdk/games_services.jsonl\n"
           "  --crosspromo-url URL  the cross-promotion server to ask (https; http only on this machine)\n"
           "  --settings-url URL    where the remote settings are fetched from (the same rule)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

// The help and version flags do not end the walk, so a bad option after them still gives an error.
// When an option is repeated, the later value replaces the earlier one for plain values such as
// the seed or the size.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i past it, so that the loop does not read the
        // value as an option of its own. Returns false, with i unchanged, when the option is the
        // last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") cl.headless = true;
        else if (a == "--autostart") cl.autostart = true;
        else if (a == "--autopilot") cl.autopilot = true;
        else if (a == "--dump-save") cl.dumpSave = true;
        else if (a == "--report") cl.report = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--seed") {
            if (!value(v) || !ParseExact(v, cl.seed))
                return {{}, "thumpyard: --seed needs a whole number from 0 to 18446744073709551615"};
            cl.seedGiven = true;
        } else if (a == "--seconds") {
            if (!value(v) || !ParseSeconds(v, cl.seconds))
                return {{}, SecondsProblem()};
            cl.secondsGiven = true;
        } else if (a == "--screenshot") {
            if (!value(v) || !EndsWithPng(v)) return {{}, "thumpyard: --screenshot needs a file name ending in .png"};
            cl.screenshotPath = v;
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, cl.width, cl.height))
                return {{}, "thumpyard: --size needs WIDTHxHEIGHT in pixels, from 160x90 to 7680x4320"};
            cl.sizeGiven = true;
        } else if (a == "--ui-script") {
            if (!value(v) || v.empty()) return {{}, "thumpyard: --ui-script needs a script file"};
            cl.uiScriptPath = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return {{}, "thumpyard: --data-dir needs a folder"};
            cl.dataDir = v;
        } else if (a == "--ads") {
            // This wording is used when the value is absent or empty; otherwise the parser gets
            // the address of why to explain a refusal. It also receives the settings held so far,
            // and its result replaces them only on success.
            std::string why = "needs settings";
            std::optional<engine::sdk::AdBehaviour> ads;
            if (!value(v) || v.empty() || !(ads = engine::sdk::ParseAdBehaviour(v, cl.ads, &why)))
                return {{}, "thumpyard: --ads " + why + " (fill=F,latency=S,watch=full|skip|error)"};
            cl.ads = *ads;
        } else if (a == "--offline") {
            cl.offline = true;
        } else if (a == "--consent") {
            // The parsed answer goes straight into the optional, so an unknown word leaves it
            // empty and counts as the failure. Without this option it stays unset, which is how
            // the default is told apart from an explicit "ask".
            if (!value(v) || !(cl.consent = engine::sdk::ParseConsentAnswer(v)))
                return {{}, "thumpyard: --consent needs accept, decline or ask"};
        } else if (a == "--games") {
            std::string why = "needs settings";
            std::optional<engine::sdk::GamesBehaviour> games;
            if (!value(v) || !(games = engine::sdk::ParseGamesBehaviour(v, cl.games, &why)))
                return {{}, "thumpyard: --games " + why + " (signin=accept|decline|fail|ask,latency=S)"};
            // Records that a sign-in answer was asked for, not just a latency: "latency=1" alone
            // leaves the flag as it was. Once set, a later --games without signin= does not clear
            // it.
            cl.gamesSignInGiven = cl.gamesSignInGiven || v.find("signin=") != std::string::npos;
            cl.games = *games;
        } else if (a == "--crosspromo-url" || a == "--settings-url") {
            std::string why = "needs an address";
            // Both address options share this branch; the reference picks the field that
            // ParseAddress fills.
            std::string& into = a == "--crosspromo-url" ? cl.crossPromotionUrl : cl.settingsUrl;
            if (!value(v) || !ParseAddress(v, into, why)) return {{}, "thumpyard: " + a + " " + why};
        } else {
            return {{}, "thumpyard: unknown option '" + a + "' (see --help)"};
        }
    }
    // Done after the loop so that --headless and --seconds work in either order. secondsGiven
    // stays false, so the default of 60 can still be told from a requested 60. A run in the window
    // keeps 0 and goes on until quit.
    if (cl.headless && !cl.secondsGiven) cl.seconds = CommandLine::DEFAULT_HEADLESS_SECONDS;
    return {cl, {}};
}

}  // namespace thumpyard
