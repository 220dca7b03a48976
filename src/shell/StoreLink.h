#pragma once
// The game's store page, passed as the link of every share.

namespace shell {

inline constexpr const char* kStoreLink =
    "https://play.google.com/store/apps/details?id=com.lagunella.dressup";

}  // namespace shell
