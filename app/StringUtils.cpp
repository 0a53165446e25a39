/*
 * Converts between byte strings, UTF-8 and UTF-16, parses whole strings as numbers, trims and
 * splits C strings, formats printf-style text into std::string, and takes paths apart and joins
 * them. The functions share no state; FormatString only gathers its arguments for FormatStringV.
 * Path helpers accept both '/' and '\\' as separators.
 */
#include "app/StringUtils.h"

#include "platform/Ascii.h"
#include "platform/Utf.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Each byte is zero-extended: the two UTF-8 bytes of "é" become two characters, U+00C3 and U+00A9.
WString StringToWide(const std::string& text)
{
    WString out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

WString StrToWStr(const std::string& text)
{
    return orv::Utf8ToUtf16(text);
}

std::string WStrToStr(const WString& text)
{
    return orv::Utf16ToUtf8(text);
}

// u"ab" followed by a zero and u"cd" gives "ab".
std::string WideToUtf8(const WString& text)
{
    // The result ends at its first zero, as a C string would.
    std::string out = orv::Utf16ToUtf8(text);
    const size_t zero = out.find('\0');
    if (zero != std::string::npos)
        out.resize(zero);
    return out;
}

// Works per 16-bit unit through orv::AsciiToUpper, without decoding surrogate pairs.
WString WStrToUpper(const WString& text)
{
    WString out(text);
    for (auto& c : out)
        c = orv::AsciiToUpper(c);
    return out;
}

std::string ToLowerCopy(const std::string& text)
{
    std::string out(text);
    for (auto& c : out)
        c = orv::AsciiToLower(c);
    return out;
}

namespace {

// Where the digits start, after an optional leading '-'.
size_t SkipMinus(const WString& text, bool& negative)
{
    // Only '-' is taken as a sign; a leading '+' then fails the digit check.
    negative = !text.empty() && text[0] == u'-';
    return negative ? 1 : 0;
}

} // namespace

bool WStrToInt(const WString& text, int& out)
{
    out = 0;
    if (text.empty())
        return false;
    bool negative = false;
    size_t i = SkipMinus(text, negative);
    int base = 10;
    unsigned value = 0;
    for (; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        unsigned digit = 0;
        // The prefix counts only as the second character after a zero, so "0x1F" and "0X1f" give
        // 31, while "5x1" fails.
        if ((c == u'x' || c == u'X') && i == 1 && value == 0 && base == 10)
        {
            base = 16;
            continue;
        }
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            return false;
        // Unsigned arithmetic wraps like the 32-bit original instead of overflowing.
        value = value * base + digit;
    }
    // The sign is applied in unsigned arithmetic before the cast: "-5" gives 0u - 5 = 4294967291,
    // read back as -5, and "4294967295" gives -1.
    out = static_cast<int>(negative ? 0u - value : value);
    return true;
}

bool WStrToFloat(const WString& text, float& out)
{
    out = 0.0f;
    if (text.empty())
        return false;
    bool negative = false;
    size_t i = SkipMinus(text, negative);
    float value = 0.0f;
    bool fraction = false;
    // The first fractional digit is worth 0.1, then each digit a tenth of the one before: "2.25"
    // sums 2 + 0.2 + 0.05 in float, so the result may be inexact. A second '.' fails, as does an
    // exponent.
    float scale = 0.1f;
    for (; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c == u'.' && !fraction)
        {
            fraction = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        const float digit = static_cast<float>(c - u'0');
        if (fraction)
        {
            value += digit * scale;
            scale /= 10.0f;
        }
        else
        {
            value = value * 10.0f + digit;
        }
    }
    out = negative ? -value : value;
    return true;
}

char* TrimSpaces(char* text)
{
    if (!text)
        return nullptr;
    // Trailing blanks are overwritten in place; leading blanks are skipped only by moving the
    // pointer, so "  ab  " answers text + 2, pointing at "ab".
    size_t len = std::strlen(text);
    while (len > 0 && text[len - 1] == ' ')
        text[--len] = '\0';
    while (*text == ' ')
        ++text;
    return text;
}

int SplitString(const char* text, char separator, std::vector<std::string>& out)
{
    out.clear();
    if (!text || !*text)
        return 0;
    const std::string all(text);
    size_t start = 0;
    // Using <= also examines the piece after a final separator. "a,,b ," with ',' yields "a" and
    // "b" and returns 2, because the empty and all-blank pieces are dropped.
    while (start <= all.size())
    {
        size_t end = all.find(separator, start);
        if (end == std::string::npos)
            end = all.size();
        size_t first = start;
        size_t last = end;
        while (first < last && all[first] == ' ')
            ++first;
        while (last > first && all[last - 1] == ' ')
            --last;
        if (last > first)
            out.push_back(all.substr(first, last - first));
        start = end + 1;
    }
    return static_cast<int>(out.size());
}

bool StrEquals(const std::string& a, const std::string& b)
{
    // strcmp stops at the first zero byte, so only the text before an embedded zero is compared.
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatStringV(format, args);
    va_end(args);
    return out;
}

std::string FormatStringV(const char* format, va_list args)
{
    // Most results fit the 160-byte stack buffer and need one vsnprintf call; anything longer is
    // cut to kMost bytes.
    constexpr size_t kFirst = 160;
    constexpr size_t kMost = 1310720;
    if (!format)
        return "";
    // Each attempt formats from its own copy: a va_list cannot be read twice.
    char first[kFirst];
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(first, sizeof first, format, copy);
    va_end(copy);
    // A negative count means vsnprintf failed, and the result is then "".
    if (needed < 0)
        return "";
    if (static_cast<size_t>(needed) < kFirst)
        return std::string(first, needed);
    // For needed = 200 the string holds 200 bytes and vsnprintf gets 201, so its terminating zero
    // lands in the string's own terminator slot.
    const size_t size = std::min(static_cast<size_t>(needed), kMost);
    std::string out(size, '\0');
    va_copy(copy, args);
    std::vsnprintf(out.data(), size + 1, format, copy);
    va_end(copy);
    return out;
}

namespace {

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

} // namespace

std::string ExtractFileDir(const std::string& path, bool withSeparator)
{
    // "a/b/c.txt" gives "a/b", or "a/b/" with the separator; a path with no separator gives "".
    const size_t s = LastSeparator(path);
    if (s == std::string::npos)
        return "";
    return path.substr(0, withSeparator ? s + 1 : s);
}

std::string ExtractFileStem(const std::string& path)
{
    const size_t s = LastSeparator(path);
    const size_t d = path.find_last_of('.');
    // A dot counts only after the last separator: "a/b.tar.gz" gives "b.tar", "dir.v2/file" gives
    // "file", and ".hidden" gives "".
    if (d != std::string::npos && (s == std::string::npos || d > s))
        return s == std::string::npos ? path.substr(0, d) : path.substr(s + 1, d - s - 1);
    if (s != std::string::npos)
        return path.substr(s + 1);
    return path;
}

std::string MakeFullPath(const std::string& relative, const std::string& base)
{
    // A path with a drive letter is returned unchanged, backslashes included, since it leaves
    // before the conversion below.
    if (relative.size() >= 2 && relative[1] == ':')
        return relative;
    // Game paths are opened on a file system that only knows '/'.
    const char sep = '/';
    std::string drive;
    std::string folder = base;
    // The base's drive is split off and put back in front of the result.
    if (folder.size() >= 2 && folder[1] == ':')
    {
        drive = folder.substr(0, 2);
        folder.erase(0, 2);
    }
    auto isSep = [](char c) { return c == '/' || c == '\\'; };
    if (!folder.empty() && !isSep(folder.back()))
        folder += sep;
    std::string rest = relative;
    // Only the leading "." and ".." parts of relative are resolved. The first ordinary part ends
    // the loop, and any later ".." is kept as written. For "../img/a.png" on base "data/gfx":
    // "gfx" is dropped, "img/" is appended, and "data/img/a.png" comes out. An empty base resolves
    // nothing.
    while (!folder.empty())
    {
        const size_t at = rest.find_first_of("/\\");
        if (at == std::string::npos)
            break;
        const std::string comp = rest.substr(0, at);
        rest.erase(0, at + 1);
        if (comp.empty())
        {
            // A leading separator in relative makes the result start at the root, dropping the
            // base.
            folder = std::string(1, sep);
            break;
        }
        if (comp == ".")
            continue;
        if (comp == "..")
        {
            // folder ends with a separator; find the name before it.
            const size_t end = folder.size() - 1;
            const size_t prev = end == 0 ? std::string::npos : folder.find_last_of("/\\", end - 1);
            const size_t nameStart = prev == std::string::npos ? 0 : prev + 1;
            const std::string name = folder.substr(nameStart, end - nameStart);
            // When the folder already ends in "../", the new ".." is added rather than cancelling
            // it.
            if (name == "..")
                folder += std::string("..") + sep;
            else
                folder.erase(nameStart);
            continue;
        }
        folder += comp;
        folder += sep;
        break;
    }
    std::string result = drive + folder + rest;
    // Every backslash becomes '/', in the base part and in the untouched rest alike.
    for (auto& c : result)
        if (c == '\\')
            c = sep;
    return result;
}
