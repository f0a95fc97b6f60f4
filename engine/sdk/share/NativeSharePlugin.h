#pragma once
// What the share media manager asks of the native share plug-in: three calls, each with the
// game's current activity first, the picture as the Base64 text of its PNG (empty for none),
// the message and the chooser's title, then where to share to.

#include <string>

namespace engine::sdk {

class INativeSharePlugin {
public:
    // The plug-in class the calls go to on the phone.
    static constexpr const char* CLASS_NAME = "com.kettlebird.kbshareplugin.SharePluginClass";

    virtual ~INativeSharePlugin() = default;
    // The system chooser, narrowed to one app.
    virtual void ShareWithChooser(const std::string& activity, const std::string& picture, const std::string& message,
                                  const std::string& chooseText, const std::string& targetPackage) = 0;
    // One screen of one app, opened directly.
    virtual void ShareWithoutChooser(const std::string& activity, const std::string& picture,
                                     const std::string& message, const std::string& chooseText,
                                     const std::string& targetPackage, const std::string& targetActivity) = 0;
    // The system share sheet with every app.
    virtual void NativeShare(const std::string& activity, const std::string& picture, const std::string& message,
                             const std::string& chooseText) = 0;
};

}  // namespace engine::sdk
