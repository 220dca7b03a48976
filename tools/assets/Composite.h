#pragma once
// Composites: the doll, the make-up face and the spa face put together from a pack's pictures,
// each centred on its design point in the order the game draws them, so one can see that every
// layer lies where it belongs.

#include <string>
#include <vector>

namespace assets {

// One picture of a composite: the file and the design point its centre goes to.
struct Placement {
    std::string name;
    double x, y;
};

// The pictures of a composite, back to front. `what` is "doll", "makeup" or "spa"; `girlNumber`
// 1..4 picks the girl, `item` the number of every worn or painted item (1..10; for the spa 1 is
// the dirty face, 2..4 a mask on it and 5 the face blinking). Empty for an unknown `what`.
std::vector<Placement> compositeLayers(const std::string& what, int girlNumber, int item);

// Draws the composite from the pictures in `packDir` into a 1024 x 768 PNG at `outPath`. Returns
// false with `error` naming the file on failure.
bool writeComposite(const std::string& packDir, const std::string& what, int girlNumber, int item,
                    const std::string& outPath, std::string& error);

}  // namespace assets
