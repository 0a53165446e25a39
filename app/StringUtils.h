#pragma once
// Small string and path helpers shared by the loaders, the localisation
// table, the font reader and the screens. Wide text is UTF-16; narrow text is
// UTF-8 (or raw bytes where a helper says so).
#include <cstdarg>
#include <string>
#include <vector>

using WString = std::u16string;

// Each byte becomes one 16-bit character, without decoding.
WString StringToWide(const std::string& text);
// UTF-8 to wide text; a bad or cut sequence becomes U+FFFD, one per bad byte.
WString StrToWStr(const std::string& text);
// Wide text to UTF-8 (never "" for non-ASCII text, whatever the C locale).
std::string WStrToStr(const WString& text);
std::string WideToUtf8(const WString& text);
WString WStrToUpper(const WString& text);
std::string ToLowerCopy(const std::string& text);

// Strict number parsing: the whole text must be a number; out is 0 on false.
bool WStrToInt(const WString& text, int& out);
bool WStrToFloat(const WString& text, float& out);

// Trailing blanks become zero bytes; answers the first non-blank character.
char* TrimSpaces(char* text);
// Cuts at every separator, trims blanks around pieces and drops empty ones.
int SplitString(const char* text, char separator, std::vector<std::string>& out);
bool StrEquals(const std::string& a, const std::string& b);

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

std::string ExtractFileDir(const std::string& path, bool withSeparator);
std::string ExtractFileStem(const std::string& path);
std::string MakeFullPath(const std::string& relative, const std::string& base);
