// The kinds of question a worker asks: the buttons of the box.
#pragma once

#include <cstdint>

namespace ask_kind {
constexpr std::int32_t kOk = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4;
// The client's own boxes: Yes / Yes for all / No / No for all / Cancel,
// Yes / Yes for all / No / Cancel, OK / OK for all / Cancel.
constexpr std::int32_t kYesAllNoAllCancel = 13, kYesAllNoCancel = 14, kOkAllCancel = 15;
// The number that selects the information style of the standard box.
constexpr std::int32_t kInformation = 64;

// Whether the client's own box answers the kind (a standard box's style
// word above 15, 16 error or 64 information, shows its text alone).
constexpr bool oIsOwnBox(std::int32_t kind) {
  switch (kind) {
    case kOk: case kOkCancel: case kYesNoCancel: case kYesNo:
    case kYesAllNoAllCancel: case kYesAllNoCancel: case kOkAllCancel: return true;
    default: return false;
  }
}
}  // namespace ask_kind
