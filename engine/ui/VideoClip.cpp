#include "engine/ui/VideoClip.h"

namespace engine {

// Out of line, so that the clip's vtable lives in one object file.
VideoClip::~VideoClip() = default;

}  // namespace engine
