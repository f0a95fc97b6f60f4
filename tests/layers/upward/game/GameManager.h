#pragma once
// The director may use the screens below it: the layer check must let this pass.
#include "screens/Panel.h"
