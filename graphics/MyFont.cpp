/*
 * Gives base text widths: both string measures return 0, and each character and kerned form
 * measures a one-character string through them, so overriding a string measure changes its
 * character forms too.
 */
#include "graphics/MyFont.h"

int32_t TMyFont::GetStringWidth8(std::u16string_view)
{
    return 0;
}

int32_t TMyFont::GetCharWidth8(char16_t c)
{
    return GetStringWidth8(std::u16string_view(&c, 1));
}

int32_t TMyFont::GetCharWidth8Kerned(char16_t c, char16_t)
{
    return GetCharWidth8(c);
}

int32_t TMyFont::GetStringWidth(std::u16string_view)
{
    return 0;
}

int32_t TMyFont::GetCharWidth(char16_t c)
{
    // The zero character is measured as an empty string, not as a one-character string.
    if (c == 0)
        return GetStringWidth(std::u16string_view());
    return GetStringWidth(std::u16string_view(&c, 1));
}

int32_t TMyFont::GetCharWidthKerned(char16_t c, char16_t)
{
    return GetCharWidth(c);
}
