// The real game in a real X server: Xvfb on a display it picks itself, the program's own
// window, and a player's pointer and keys from outside the program (xdotool, through the
// XTEST extension, as a desktop's input arrives).

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

extern char** environ;

namespace thumpyard {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int WINDOW_WIDTH = 960;
constexpr int WINDOW_HEIGHT = 540;
// Game seconds the run lasts; the whole test stays well inside 40 s of wall time.
constexpr int RUN_SECONDS = 12;
// Where the buttons of a fresh install's flow are in a 960x540 window: the first menu's Play
// (reference point 960, 780) and the tutorial's close button (reference point 960, 970).
constexpr int PLAY_X = 480, PLAY_Y = 390;
constexpr int CLOSE_X = 480, CLOSE_Y = 485;
// The consent card a new player is asked first: its Accept button (reference point 1180, 815)
// and a bare patch of the white card (reference point 400, 300).
constexpr int ACCEPT_X = 590, ACCEPT_Y = 407;
constexpr int CARD_X = 200, CARD_Y = 150;

// The environment of this process with `overrides` ("NAME=value") replacing or adding.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || o.substr(0, o.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// A child process in its own process group, stopped and reaped when it goes out of scope, so
// that no path through a test leaves it (or anything it started) behind.
class Child {
public:
    struct Redirect {
        int stdoutFd = -1;  // -1: inherit
        int stderrFd = -1;
        int passFd = -1;    // given to the child as fd 3
    };

    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, Redirect redirect) {
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            // Should the test itself be killed (a ctest timeout), the child goes with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            if (redirect.stdoutFd >= 0) dup2(redirect.stdoutFd, STDOUT_FILENO);
            if (redirect.stderrFd >= 0) dup2(redirect.stderrFd, STDERR_FILENO);
            if (redirect.passFd >= 0) dup2(redirect.passFd, 3);
            execvpe(args[0], args.data(), envp.data());
            _exit(127);
        }
        if (pid_ > 0) setpgid(pid_, pid_);  // either side may get there first
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    bool Started() const { return pid_ > 0; }

    // The exit status once the child has ended within `timeout` (-1 when a signal ended it);
    // nullopt while it still runs.
    std::optional<int> Wait(milliseconds timeout) {
        if (status_) return status_;
        const auto deadline = Clock::now() + timeout;
        while (pid_ > 0) {
            int raw = 0;
            const pid_t done = waitpid(pid_, &raw, WNOHANG);
            if (done == pid_ || done < 0) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
                pid_ = -1;
                break;
            }
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(milliseconds(20));
        }
        return status_;
    }

    // Asks the whole group to end, then forces it.
    void Stop() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        if (Wait(milliseconds(3000))) return;
        kill(-pid_, SIGKILL);
        Wait(milliseconds(3000));
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A pipe whose ends close with it; the read end never blocks forever (see ReadFor).
class Pipe {
public:
    Pipe() {
        if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        CloseWrite();
        if (fds_[0] >= 0) close(fds_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int WriteEnd() const { return fds_[1]; }
    void CloseWrite() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }
    // Reads until the writers close or `stopAt` is seen or the timeout passes.
    std::string ReadFor(milliseconds timeout, char stopAt = '\0') {
        std::string text;
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            pollfd p{fds_[0], POLLIN, 0};
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
            char buf[512];
            const ssize_t n = read(fds_[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
            if (stopAt && text.find(stopAt) != std::string::npos) break;
        }
        return text;
    }

private:
    int fds_[2];
};

struct ToolResult {
    std::optional<int> status;
    std::string out;
};

// Runs a short command on the display; it is stopped if it takes more than a few seconds.
ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Pipe out;
    Child tool(argv, env, {out.WriteEnd(), -1, -1});
    out.CloseWrite();
    ToolResult r;
    r.out = out.ReadFor(milliseconds(5000));
    r.status = tool.Wait(milliseconds(5000));
    return r;
}

// Pixels of a window, read back from the X server. X errors (a window that went away) are
// recorded instead of ending the process, as Xlib's default handler would.
class WindowReader {
public:
    explicit WindowReader(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~WindowReader() {
        if (display_) XCloseDisplay(display_);
    }
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    bool Connected() const { return display_ != nullptr; }

    // RGB of a rectangle of the window, or empty when it cannot be read.
    std::vector<uint32_t> Grab(unsigned long window, int x, int y, int w, int h) const {
        std::vector<uint32_t> pixels;
        XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                                  ZPixmap);
        if (!image) return pixels;
        pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, px, py)) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* display_;
};

// Mean difference per colour channel, 0..255; 255 when either picture is missing.
double MeanDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.empty() || a.size() != b.size()) return 255.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
    return sum / (3.0 * static_cast<double>(a.size()));
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            ASSERT_EQ(RunTool({"sh", "-c", std::string("command -v ") + tool}, EnvironmentWith({})).status, 0)
                << tool << " is missing: run scripts/setup.sh";
        // Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
        Pipe ready;
        xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24",
                                                                 "-nolisten", "tcp"},
                                        EnvironmentWith({}), Child::Redirect{-1, DevNull(), ready.WriteEnd()});
        ready.CloseWrite();
        const std::string number = ready.ReadFor(milliseconds(10000), '\n');
        ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start";
        display_ = ":" + number.substr(0, number.find('\n'));
        // In the sanitizer build the windowed game would fail its exit on leaks that are not
        // ours: libdbus's (SDL's session-bus connection) and the GL driver's, whose libraries
        // SDL unloads at quit. The headless program tests keep leak checking for the game's code.
        env_ = EnvironmentWith({"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                "ASAN_OPTIONS=detect_leaks=0"});
    }

    void TearDown() override {
        game_.reset();
        xvfb_.reset();
        if (devNull_ >= 0) close(devNull_);
    }

    int DevNull() {
        if (devNull_ < 0) devNull_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
        return devNull_;
    }

    // The game's window once it is mapped, or nullopt after `timeout`.
    std::optional<std::string> WaitForWindow(milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline && !game_->Wait(milliseconds(0))) {
            const ToolResult found = RunTool({"xdotool", "search", "--onlyvisible", "--name", "^Thumpyard$"}, env_);
            if (found.status == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
            std::this_thread::sleep_for(milliseconds(200));
        }
        return std::nullopt;
    }

    bool Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunTool(argv, env_).status == 0;
    }

    // A player's click: the pointer goes there, the button is held for a tenth of a second.
    bool Click(const std::string& window, int x, int y) {
        return Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.1",
                        "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
    }

    bool PressReturn() { return Xdotool({"keydown", "Return", "sleep", "0.1", "keyup", "Return"}); }

    // Whether the consent card is up: the bare patch of it is white.
    static bool ConsentCardShown(const WindowReader& reader, unsigned long window) {
        const std::vector<uint32_t> patch = reader.Grab(window, CARD_X - 5, CARD_Y - 5, 10, 10);
        return !patch.empty() && std::all_of(patch.begin(), patch.end(), [](uint32_t rgb) {
            return ((rgb >> 16) & 0xFF) > 240 && ((rgb >> 8) & 0xFF) > 240 && (rgb & 0xFF) > 240;
        });
    }

    // Waits for the consent card and accepts it; false when it never came or stayed up.
    bool AcceptConsent(const WindowReader& reader, const std::string& window) {
        const unsigned long id = std::stoul(window);
        const auto deadline = Clock::now() + milliseconds(10000);
        while (!ConsentCardShown(reader, id))
            if (Clock::now() > deadline) return false;
            else std::this_thread::sleep_for(milliseconds(100));
        EXPECT_TRUE(Click(window, ACCEPT_X, ACCEPT_Y));
        std::this_thread::sleep_for(milliseconds(500));
        return !ConsentCardShown(reader, id);
    }

    // Clicks a button and, when the picture around it has not changed after a moment (the
    // click did nothing), presses Return, the keyboard's way to the same button. Returns
    // whether the fallback was needed.
    bool ClickOrReturn(const WindowReader& reader, const std::string& window, int x, int y) {
        constexpr int HALF_W = 120, HALF_H = 30;  // about the button, in window pixels
        // Below this the region only shimmered (a pulsing button, a moving background).
        constexpr double CHANGED = 20.0;
        const unsigned long id = std::stoul(window);
        const auto before = reader.Grab(id, x - HALF_W, y - HALF_H, 2 * HALF_W, 2 * HALF_H);
        EXPECT_TRUE(Click(window, x, y));
        std::this_thread::sleep_for(milliseconds(800));
        const auto after = reader.Grab(id, x - HALF_W, y - HALF_H, 2 * HALF_W, 2 * HALF_H);
        if (MeanDifference(before, after) >= CHANGED) return false;
        EXPECT_TRUE(PressReturn());
        std::this_thread::sleep_for(milliseconds(800));
        return true;
    }

    engine::test::TempDir temp_;
    std::unique_ptr<Child> xvfb_;
    std::unique_ptr<Child> game_;
    std::string display_;
    std::vector<std::string> env_;

private:
    int devNull_ = -1;
};

TEST_F(RealWindow, AFreshInstallPlaysFromTheMenuThroughTheTutorialIntoAMatch) {
    const std::string shot = temp_.File("window.png");
    const std::string outPath = temp_.File("out.json"), errPath = temp_.File("err.txt");
    {
        std::ofstream create(outPath), createErr(errPath);
    }
    const int out = open(outPath.c_str(), O_WRONLY | O_CLOEXEC);
    const int err = open(errPath.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(out, 0);
    ASSERT_GE(err, 0);
    game_ = std::make_unique<Child>(
        std::vector<std::string>{THUMPYARD_BINARY, "--size", std::to_string(WINDOW_WIDTH) + "x" + std::to_string(WINDOW_HEIGHT),
                                 "--seconds", std::to_string(RUN_SECONDS), "--report", "--screenshot", shot,
                                 "--data-dir", temp_.File("data")},
        env_, Child::Redirect{out, err, -1});
    close(out);
    close(err);
    ASSERT_TRUE(game_->Started());

    const std::optional<std::string> window = WaitForWindow(milliseconds(15000));
    ASSERT_TRUE(window) << "no window named Thumpyard was mapped on " << display_;
    const WindowReader reader(display_);
    ASSERT_TRUE(reader.Connected());
    ASSERT_TRUE(AcceptConsent(reader, *window)) << "a new player is asked for consent first";
    std::this_thread::sleep_for(milliseconds(300));  // the menu is back in front
    const bool playByKey = ClickOrReturn(reader, *window, PLAY_X, PLAY_Y);
    std::this_thread::sleep_for(milliseconds(500));  // the tutorial opens
    const bool closeByKey = ClickOrReturn(reader, *window, CLOSE_X, CLOSE_Y);
    if (playByKey || closeByKey)
        std::cout << "note: Return stood in for a click on " << (playByKey ? "Play " : "") << (closeByKey ? "close" : "")
                  << std::endl;
    RecordProperty("play_by_key", playByKey ? 1 : 0);
    RecordProperty("close_by_key", closeByKey ? 1 : 0);

    const std::optional<int> status = game_->Wait(milliseconds(25000));
    std::ifstream errIn(errPath);
    const std::string errors{std::istreambuf_iterator<char>(errIn), {}};
    ASSERT_TRUE(status) << "the game did not end after --seconds " << RUN_SECONDS;
    ASSERT_EQ(*status, 0) << errors;

    std::ifstream outIn(outPath);
    const auto report = nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(outIn), {}}, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << "no JSON report; stderr: " << errors;
    EXPECT_TRUE(report.value("tutorial_seen", false)) << "the first-time tutorial was closed";
    EXPECT_GT(report.value("player_alive_seconds", 0.0), 0.0) << "the match never started";
    // The bots may strike the idle player down before the run ends: then the run ends on a
    // screen of the match's end (the revive prompt when a video is ready, the dead panel).
    const std::string top = report.value("top_panel", std::string("(missing)"));
    if (report.value("player_deaths", 0) > 0) {
        EXPECT_TRUE(top == "Game" || top == "Revive" || top == "Dead") << top;
    } else {
        EXPECT_EQ(top, "Game");
    }
    EXPECT_GE(report.value("run_seconds", 0.0), RUN_SECONDS) << "the window honours --seconds";
    EXPECT_GT(test::DistinctColours(shot, WINDOW_WIDTH, WINDOW_HEIGHT), 200) << "the window's picture is blank";
}

}  // namespace
}  // namespace thumpyard
