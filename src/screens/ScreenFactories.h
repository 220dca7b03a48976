#pragma once
// The game's screens as the shell starts them: the title screen first, the map as the settings
// overlay's menu target.

#include "src/shell/GameScreens.h"

shell::GameScreens lagunellaScreens();
