/*
 * Gives the shell plain function pointers, so no screen is built until the shell calls one.
 */
#include "src/screens/ScreenFactories.h"

#include "src/screens/HelloWorld.h"
#include "src/screens/Map_View.h"

shell::GameScreens lagunellaScreens() {
    shell::GameScreens screens;
    screens.first = &HelloWorld::createScene;
    screens.map = &Map_View::createScene;
    return screens;
}
