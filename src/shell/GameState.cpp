/*
 * Defines the shared integers with sound on and nothing chosen. Their constant initialisers take
 * effect before any dynamic initialisation, so static objects elsewhere can already read them.
 */
#include "src/shell/GameState.h"

std::int32_t MUSIC = 1;
std::int32_t Char_Select = 0;
std::int32_t SELECTED_EYEBALL = 0;
std::int32_t SELECTED_EYEBRO = 0;
std::int32_t SELECTED_LIPS = 0;
std::int32_t SELECTED_BLUSH = 0;
std::int32_t SELECTED_EARRING = 0;
std::int32_t SELECTED_MASKARA = 0;
std::int32_t SELECTED_EYESHADOW = 0;
std::int32_t SELECTED_HAIR = 0;
std::int32_t SELECTED_BAG = 0;
std::int32_t SELECTED_BRESLATE = 0;
std::int32_t SELECTED_DRESS = 0;
std::int32_t SELECTED_NECK = 0;
std::int32_t SELECTED_SHOES = 0;
