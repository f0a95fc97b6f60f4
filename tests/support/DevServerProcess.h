/*
 * Runs the server as a child process for the object's lifetime and gives a test its address and
 * its log. The constructor spawns it with standard output on a pipe, then blocks until the first
 * line tells which port it got. The destructor ends it before the log's folder is removed. The log
 * is read from disk at each request for it, so a result is a snapshot.
 */
#pragma once
// The development server (thumpyard_devserver) started by a test on a free loopback port, with
// its request log in a folder of its own; stopped (SIGTERM, then waited for) at scope end.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

// Handed to posix_spawn so that the server inherits the test's environment.
extern char** environ;

namespace thumpyard::test {

class DevServerProcess {
public:
    // `args`: the server's options besides --port and --log (--fault ..., --campaigns ...).
    explicit DevServerProcess(std::vector<std::string> args = {}) {
        // The program's path goes first because it serves as both the file to run and argv[0].
        // Port 0 lets the system pick a free one.
        args.insert(args.begin(), {THUMPYARD_DEVSERVER, "--port", "0", "--log", LogPath()});
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe for the development server");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must stay unchanged until the spawn.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a server that exits silently ends the read below
        // instead of leaving it waiting.
        close(out[1]);
        if (failed != 0) throw std::runtime_error("the development server did not start");
        ReadAddress(out[0]);
    }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;
    ~DevServerProcess() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    // http://127.0.0.1:PORT
    const std::string& Url() const { return url; }
    std::string LogPath() const { return folder.File("requests.jsonl"); }
    // The requests it opened, members in the order they came.
    std::vector<nlohmann::ordered_json> Requests(const std::string& type = {}) const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(LogPath());
        for (std::string line; std::getline(in, line);) {
            nlohmann::ordered_json request = nlohmann::ordered_json::parse(line);
            if (type.empty() || request["type"] == type) lines.push_back(std::move(request));
        }
        return lines;
    }
    const engine::test::TempDir& Folder() const { return folder; }

private:
    void ReadAddress(int fd) {
        FILE* out = fdopen(fd, "r");
        char line[256] = {};
        const bool read = out && std::fgets(line, sizeof line, out);
        if (out) std::fclose(out);
        const std::string text = read ? line : "";
        const size_t at = text.find("http://");
        if (at == std::string::npos) throw std::runtime_error("the development server said no address: " + text);
        // Keeps the text from the scheme up to the last character that is not a line ending.
        url = text.substr(at, text.find_last_not_of("\r\n") + 1 - at);
    }

    engine::test::TempDir folder;
    pid_t pid = 0;
    std::string url;
};

}  // namespace thumpyard::test
