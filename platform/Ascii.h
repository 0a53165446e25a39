#pragma once
// Locale-independent ASCII case helpers: only 'A'..'Z' and 'a'..'z' change,
// and any value (negative chars, UTF-16 units) is safe to pass.

namespace orv {

template <typename Char> constexpr Char AsciiToLower(Char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char> constexpr Char AsciiToUpper(Char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

} // namespace orv
