/*
 * Gives the four outcomes of an ad fixed integer values.
 */
#pragma once

namespace Kettlebird::Bridgeloom {

enum class AdResult { NONE = 0, CLOSE = 1, ERROR = 2, REWARD = 3 };

}  // namespace Kettlebird::Bridgeloom
