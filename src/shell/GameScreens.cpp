/*
 * Holds the screens in one function-local static, which exists from its first use, whichever
 * caller comes first.
 */
#include "src/shell/GameScreens.h"

namespace shell {

namespace {
GameScreens& inUse() {
    static GameScreens screens;
    return screens;
}
}  // namespace

const GameScreens& gameScreens() {
    return inUse();
}

void setGameScreens(const GameScreens& screens) {
    inUse() = screens;
}

}  // namespace shell
