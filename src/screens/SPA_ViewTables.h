#pragma once
// The spa's tables as data: which icon and held picture belong to each tool and on which panel
// page it lies, and what each page shows. The screen's files read them; nothing else does.

#include <array>

#include "src/screens/SPA_View.h"

namespace spa {

using SpriteMember = engine::Sprite* SPA_View::*;

// One tool of the panel, in the order the touch-down handler tests the icons.
struct ToolEntry {
    int tool;           // the value of activeTool while held
    SpriteMember icon;  // what is touched to pick it up
    SpriteMember held;  // what follows the finger
    int page;           // the panel page it lies on
    bool isBrush;       // picking it up resets the canvas
};

inline constexpr std::array<ToolEntry, 14> kTools{{
    {SPA_View::kOrangeBrush, &SPA_View::orangeBrushIcon, &SPA_View::orangeBrushHeld, 0, true},
    {SPA_View::kOrangeShower, &SPA_View::orangeShowerIcon, &SPA_View::orangeShowerHeld, 0, false},
    {SPA_View::kOrangeTowel, &SPA_View::orangeTowelIcon, &SPA_View::orangeTowelHeld, 0, false},
    {SPA_View::kPinkBrush, &SPA_View::pinkBrushIcon, &SPA_View::pinkBrushHeld, 1, true},
    {SPA_View::kPinkShower, &SPA_View::pinkShowerIcon, &SPA_View::pinkShowerHeld, 1, false},
    {SPA_View::kPinkTowel, &SPA_View::pinkTowelIcon, &SPA_View::pinkTowelHeld, 1, false},
    {SPA_View::kPurpleBrush, &SPA_View::purpleBrushIcon, &SPA_View::purpleBrushHeld, 2, true},
    {SPA_View::kPurpleShower, &SPA_View::purpleShowerIcon, &SPA_View::purpleShowerHeld, 2, false},
    {SPA_View::kPurpleTowel, &SPA_View::purpleTowelIcon, &SPA_View::purpleTowelHeld, 2, false},
    {SPA_View::kRemover, &SPA_View::removerIcon, &SPA_View::removerHeld, 3, false},
    {SPA_View::kTweezers, &SPA_View::tweezersIcon, &SPA_View::tweezersHeld, 3, false},
    {SPA_View::kSteamer, &SPA_View::steamerIcon, &SPA_View::steamerHeld, 4, false},
    {SPA_View::kDarkCircleTool, &SPA_View::darkCircleIcon, &SPA_View::darkCircleHeld, 4, false},
    {SPA_View::kNoseStrip, &SPA_View::noseStripIcon, &SPA_View::noseStripHeld, 4, false},
}};

// The entry of a tool number, or null (no tool, the slices).
inline const ToolEntry* findTool(int tool) {
    for (const ToolEntry& entry : kTools)
        if (entry.tool == tool) return &entry;
    return nullptr;
}

// A panel page: what is shown while it is current, the held tools parked when it is left, and
// one more picture hidden when it is left (the nose strip lying on the nose, page 4).
struct PageEntry {
    std::array<SpriteMember, 5> pictures;  // null-terminated when shorter
    std::array<SpriteMember, 3> held;      // null-terminated when shorter
    SpriteMember hiddenOnLeave;            // or null
};

inline constexpr std::array<PageEntry, SPA_View::kPageCount> kPages{{
    {{&SPA_View::orangeLabel, &SPA_View::orangeBrushIcon, &SPA_View::orangeShowerIcon,
      &SPA_View::orangeTowelIcon, nullptr},
     {&SPA_View::orangeBrushHeld, &SPA_View::orangeShowerHeld, &SPA_View::orangeTowelHeld},
     nullptr},
    {{&SPA_View::pinkLabel, &SPA_View::pinkBrushIcon, &SPA_View::pinkShowerIcon, &SPA_View::pinkTowelIcon,
      nullptr},
     {&SPA_View::pinkBrushHeld, &SPA_View::pinkShowerHeld, &SPA_View::pinkTowelHeld},
     nullptr},
    {{&SPA_View::purpleLabel, &SPA_View::purpleBrushIcon, &SPA_View::purpleShowerIcon,
      &SPA_View::purpleTowelIcon, nullptr},
     {&SPA_View::purpleBrushHeld, &SPA_View::purpleShowerHeld, &SPA_View::purpleTowelHeld},
     nullptr},
    {{&SPA_View::trayIcon, &SPA_View::sliceIconLeft, &SPA_View::sliceIconRight, &SPA_View::removerIcon,
      &SPA_View::tweezersIcon},
     {&SPA_View::removerHeld, &SPA_View::tweezersHeld, nullptr},
     nullptr},
    {{&SPA_View::steamerIcon, &SPA_View::darkCircleIcon, &SPA_View::noseStripIcon, nullptr, nullptr},
     {&SPA_View::steamerHeld, &SPA_View::darkCircleHeld, &SPA_View::noseStripHeld},
     &SPA_View::noseStripApplied},
}};

}  // namespace spa
