#pragma once
// The shared game state: fifteen process-wide integers that carry the player's choices from
// screen to screen. Plain globals, read and written directly by the screens; set when the program
// loads, never reset by the game, never stored.
//
// MUSIC: 1 sound on, 0 off. Char_Select: the girl, 1..4 (0 until chosen). SELECTED_*: the 1-based
// number of the item last picked in that category (0 until picked).

#include <array>
#include <cstdint>

extern std::int32_t MUSIC;
extern std::int32_t Char_Select;
extern std::int32_t SELECTED_EYEBALL;
extern std::int32_t SELECTED_EYEBRO;
extern std::int32_t SELECTED_LIPS;
extern std::int32_t SELECTED_BLUSH;
extern std::int32_t SELECTED_EARRING;
extern std::int32_t SELECTED_MASKARA;
extern std::int32_t SELECTED_EYESHADOW;
extern std::int32_t SELECTED_HAIR;
extern std::int32_t SELECTED_BAG;
extern std::int32_t SELECTED_BRESLATE;
extern std::int32_t SELECTED_DRESS;
extern std::int32_t SELECTED_NECK;
extern std::int32_t SELECTED_SHOES;

// The fifteen by name, with the value a fresh run starts with, in the order dumps list them. Tests
// reset them from it; the dump writes them from it.
struct SharedInteger {
    const char* name;     // as the game names it ("SELECTED_DRESS")
    std::int32_t* value;  // the global itself
    std::int32_t start;   // its value when the program loads
};
extern const std::array<SharedInteger, 15> kSharedState;
