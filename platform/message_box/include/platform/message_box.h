#pragma once
// Message boxes of programs that have no window of their own. On this
// machine nobody sits at the device: each box is recorded in
// "\System\MessageBoxes.log" under the device root and on the debug output,
// and is answered at once as if its first button was pressed.
#include <cstdint>
#include <string_view>

namespace platform::message_box {

// Button sets.
inline constexpr std::uint32_t kOk = 0x0;
inline constexpr std::uint32_t kOkCancel = 0x1;
inline constexpr std::uint32_t kYesNo = 0x4;

// Answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;

// One line per box: the caption, " | ", the text, " | ", the buttons.
// Returns the answer: kIdOk, or kIdYes for a yes/no box.
int Show(const void* owner, std::string_view text, std::string_view caption, std::uint32_t type);

}  // namespace platform::message_box
