/*
 * Gathers the visible size, the recorded audio and bridge calls and the log of one stage into a
 * dump.
 */
#include "tools/run/Dump.h"

namespace runner {

nlohmann::ordered_json makeDump(GameStage& stage) {
    return dump::makeDump(dump::DumpSources{stage.stage().visibleSize(), stage.stage().audio().calls(),
                                            stage.bridge().calls(), stage.stage().log(),
                                            stage.stage().loggedBefore()});
}

}  // namespace runner
