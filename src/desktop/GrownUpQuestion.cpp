/*
 * Builds a multiplication question with four shuffled answers, drawing all its chance from one
 * generator so that the seed fixes the numbers and the button order alike.
 */
#include "src/desktop/GrownUpQuestion.h"

#include <algorithm>
#include <random>

namespace desktop {

std::string GrownUpQuestion::text() const {
    return "What is " + std::to_string(a) + " \u00d7 " + std::to_string(b) + "?";
}

GrownUpQuestion makeGrownUpQuestion(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> factor(6, 9);
    GrownUpQuestion question;
    question.a = factor(random);
    question.b = factor(random);
    int product = question.a * question.b;
    // The wrong choices are products of the same kind, so no button stands out as the odd one.
    std::vector<int> others;
    // Starting y at x skips mirrored pairs. The factors give ten distinct products, so nine remain
    // here and others[0] to others[2] exist.
    for (int x = 6; x <= 9; ++x)
        for (int y = x; y <= 9; ++y)
            if (x * y != product && std::find(others.begin(), others.end(), x * y) == others.end())
                others.push_back(x * y);
    std::shuffle(others.begin(), others.end(), random);
    question.choices = {product, others[0], others[1], others[2]};
    std::shuffle(question.choices.begin(), question.choices.end(), random);
    // Looked up after the shuffle, since that moves the product.
    question.answer =
        int(std::find(question.choices.begin(), question.choices.end(), product) - question.choices.begin());
    return question;
}

}  // namespace desktop
