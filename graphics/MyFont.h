#pragma once
// The text interface: line metrics and the widths of characters and strings.
// Texts are UTF-16; the 8-bit operations use only the low 8 bits of each
// character.
#include <cstdint>
#include <string_view>

class TMyFont
{
public:
    TMyFont() = default;
    virtual ~TMyFont() = default;
    TMyFont(const TMyFont&) = default;
    TMyFont& operator=(const TMyFont&) = default;

    virtual int32_t GetAscent() const { return mAscent; }
    virtual int32_t GetAscentPadding() const { return mAscentPadding; }
    virtual int32_t GetDescent() const { return mHeight - mAscent; }
    virtual int32_t GetHeight() const { return mHeight; }
    virtual int32_t GetLineSpacingOffset() const { return mLineSpacingOffset; }
    virtual int32_t GetLineSpacing() const { return mHeight + mLineSpacingOffset; }

    virtual int32_t GetStringWidth8(std::u16string_view text);
    virtual int32_t GetCharWidth8(char16_t c);
    // The character alone: the previous character is ignored. A font's kerned
    // 8-bit width has its own operation (ImageFont::GetKernedCharWidth8).
    virtual int32_t GetCharWidth8Kerned(char16_t c, char16_t previous);
    virtual int32_t GetStringWidth(std::u16string_view text);
    virtual int32_t GetCharWidth(char16_t c);
    virtual int32_t GetCharWidthKerned(char16_t c, char16_t previous);
    virtual void DrawText(int32_t, int32_t, std::u16string_view, uint32_t, const int32_t*) {}
    virtual TMyFont* Clone() const { return nullptr; }

    int32_t mAscent = 0;
    int32_t mAscentPadding = 0;
    int32_t mHeight = 0;
    int32_t mLineSpacingOffset = 0;
};
