#pragma once
// The dump of the game on the headless stage (format: src/dump/DumpFormat.h).

#include "src/dump/DumpFormat.h"
#include "tools/run/GameStage.h"

namespace runner {

nlohmann::ordered_json makeDump(GameStage& stage);

}  // namespace runner
