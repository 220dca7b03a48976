#pragma once
// The desktop's grown-up question in front of the share, the same kind as the web page's: a
// product of two numbers from 6 to 9, which a young child cannot work out. A native message box
// takes no typed answer, so the product is one of four buttons beside three other two-digit
// products; a wrong button ends the question (there is no second try in the same box).

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct GrownUpQuestion {
    int a = 0, b = 0;          // 6..9 each
    std::vector<int> choices;  // four distinct products of two numbers 6..9, a * b among them
    int answer = 0;            // the index of a * b in choices
    std::string text() const;  // "What is 7 × 8?"
};

// A question drawn from `seed` (the same seed gives the same question).
GrownUpQuestion makeGrownUpQuestion(std::uint32_t seed);

}  // namespace desktop
