/*
 * Passes the address to the platform's URL opener and returns its verdict.
 */
#include "bridgeloom/consent/NativeStore.h"

#include "engine/platform/UrlOpener.h"

namespace Kettlebird::Bridgeloom::Production {

bool NativeStore::OpenStore(const std::string& id) { return engine::UrlOpener::Open(id); }

}  // namespace Kettlebird::Bridgeloom::Production
