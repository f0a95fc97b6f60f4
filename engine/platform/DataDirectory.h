#pragma once
// Where the game keeps what it writes (preferences, saves, logs of the SDK stand-ins):
// the folder given on the command line (--data-dir), else the XDG data folder.

#include <string>

namespace engine {

class DataDirectory {
public:
    DataDirectory() = delete;

    // `commandLineDir` if not empty, else $XDG_DATA_HOME/thumpyard, else
    // $HOME/.local/share/thumpyard (the home folder from the user database when HOME is not
    // set). An XDG_DATA_HOME that is empty or relative is ignored, as XDG requires.
    static std::string Resolve(const std::string& commandLineDir);

    // Creates `dir` and any missing parents with mode 0700 (the folder holds player data).
    // True when it exists as a folder afterwards; otherwise false and `error` names the path.
    static bool Ensure(const std::string& dir, std::string* error);
};

}  // namespace engine
