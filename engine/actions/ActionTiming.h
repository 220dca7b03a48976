#pragma once
// Shared timing slack of the actions (engine internal).

namespace engine {

// Seconds: summed frame intervals land this close to a duration when they "reach" it.
constexpr double kActionEpsilon = 1e-9;

}  // namespace engine
