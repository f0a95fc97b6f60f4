#pragma once
// The screens' actions by name, each the director's operation it stands for.

#include "screens/layout/Actions.h"

namespace thumpyard {

// Every action runs on the director of the moment, and does nothing while there is none.
layout::Actions ScreenActions();

}  // namespace thumpyard
