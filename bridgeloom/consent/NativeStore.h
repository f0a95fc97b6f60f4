#pragma once
// Opens a store or web address with the platform's handler: on the desktop the URL opener,
// which takes http, https and market addresses only and refuses (and logs) anything else.

#include <string>

namespace Kettlebird::Bridgeloom::Production {

class NativeStore {
public:
    // True when the address was handed on; false when the opener refused it.
    bool OpenStore(const std::string& id);
};

}  // namespace Kettlebird::Bridgeloom::Production
