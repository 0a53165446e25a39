#include "app/ShellOpen.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "platform/Ascii.h"
#include "platform/Screen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

TUrlOpener& UrlOpener()
{
    static TUrlOpener opener;
    return opener;
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || orv::AsciiToLower(text[i]) != prefix[i])
            return false;
    return true;
}

// Control characters never belong in an address we hand on; blanks only in
// a file name, which goes out percent-encoded.
bool HasUnsafeCharacters(const std::string& text, bool blanksToo)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || (blanksToo && c == ' '))
            return true;
    return false;
}

std::string PercentDecode(const std::string& text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        c = orv::AsciiToLower(c);
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0)
        {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        }
        else
        {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string PercentEncodePath(const std::string& path)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
        {
            out.push_back(static_cast<char>(c));
        }
        else
        {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

// A page below assets/ as a file URL; "" when it is elsewhere or missing.
// Links and ".." are resolved first, so neither leads out of the folder.
std::string AssetPageUrl(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::canonical(fs::current_path(error) / "assets", error);
    if (error)
        return "";
    const fs::path page = fs::canonical(fs::absolute(fs::path(path), error), error);
    if (error || !fs::is_regular_file(page, error))
        return "";
    // A page, not any content file: a link to a description or a picture
    // would hand that file to whatever program the desktop has for it.
    const std::string extension = ToLowerCopy(page.extension().string());
    if (extension != ".html" && extension != ".htm")
        return "";
    const auto [rootEnd, pageAt] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
    if (rootEnd != root.end())
        return "";
    return "file://" + PercentEncodePath(page.string());
}

} // namespace

void SetUrlOpener(TUrlOpener opener)
{
    UrlOpener() = std::move(opener);
}

std::string AcceptedUrl(const std::string& pathOrAddress)
{
    const std::string& text = pathOrAddress;
    if (text.empty() || HasUnsafeCharacters(text, false))
        return "";
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://"))
    {
        if (HasUnsafeCharacters(text, true))
            return "";
        const size_t host = text.find("//") + 2;
        return host < text.size() && text[host] != '/' ? text : "";
    }
    if (StartsWithNoCase(text, "file://"))
    {
        // Only the local host's form: file:///full/path.
        const std::string path = PercentDecode(text.substr(7));
        return !path.empty() && path[0] == '/' ? AssetPageUrl(path) : "";
    }
    // Any other scheme (mailto:, javascript:, a drive letter...) is refused.
    if (text.find(':') != std::string::npos || text[0] == '/')
        return "";
    // Named as the file layer names content: below assets/, with or without it.
    return AssetPageUrl(text.compare(0, 7, "assets/") == 0 ? text : "assets/" + text);
}

bool ShellOpen(const std::string& pathOrAddress)
{
    const std::string url = AcceptedUrl(pathOrAddress);
    if (url.empty())
    {
        std::string shown;
        for (unsigned char c : pathOrAddress.substr(0, 200))
            shown.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
        LOG("link refused (only web pages and pages below assets/ open): \"%s\"", shown.c_str());
        return false;
    }
    const TUrlOpener& opener = UrlOpener();
    const bool opened = opener ? opener(url) : orv::OpenUrl(url);
    if (!opened)
        LOG("link not opened: \"%s\"", url.c_str());
    return opened;
}
