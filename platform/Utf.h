#pragma once
// UTF-8 <-> UTF-16 conversion. Narrow text in the game is UTF-8, wide text is
// UTF-16 (char16_t), whatever the C locale says.
#include <string>
#include <string_view>

namespace orv {

// Invalid or truncated UTF-8 sequences become U+FFFD, one per bad byte.
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace orv
