#pragma once
#include "engine/core/Component.h"

namespace Kettlebird::Bridgeloom {

// A host for a service's timed routines: the routines live and stop with its object.
class RoutineRunner : public engine::Component {};

}  // namespace Kettlebird::Bridgeloom
