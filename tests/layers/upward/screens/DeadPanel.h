#pragma once
// A panel reaching up into the match director: the layer check must refuse it.
#include "engine/core/Component.h"
#include "screens/Panel.h"
#include "game/GameManager.h"
