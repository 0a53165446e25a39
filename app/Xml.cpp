/*
 * Turns description files into tinyxml2 documents held in caller-owned slots and reads typed
 * values from their attributes. Loading replaces whatever document a slot held, so elements from
 * an earlier load die with it. Every typed getter reads through XmlGetString, treats empty text as
 * absent and passes numbers to ParseIntExpr or ParseFloatExpr, which split at one '+' or '-' at
 * most and clamp the result.
 */
#include "app/Xml.h"

#include "app/Log.h"
#include "app/MyFile.h"
#include "app/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

TXmlDocument* gSharedDocument = nullptr;

TXmlElement* XmlLoadDocument(const std::string& path, TXmlDocument*& slot)
{
    // The slot owns its document: the old one is deleted before the new one is made, so any
    // element taken from it is invalid from here on.
    delete slot;
    slot = new TXmlDocument();
    TMyFile file(path, "rb");
    tinyxml2::XMLError error = tinyxml2::XML_ERROR_FILE_NOT_FOUND;
    std::string bytes;
    if (file.IsOpen())
        error = file.ReadWhole(bytes, path) ? slot->Parse(bytes.data(), bytes.size()) : tinyxml2::XML_ERROR_FILE_READ_ERROR;
    TXmlElement* root = error == tinyxml2::XML_SUCCESS ? slot->FirstChildElement() : nullptr;
    if (root)
        return root;
    // A document that parses but holds no element is reported as "no root element"; the line
    // number is read only when the file opened, otherwise 0 is logged.
    const char* description = error == tinyxml2::XML_SUCCESS ? "no root element" : TXmlDocument::ErrorIDToName(error);
    LOG("File not found %s error=%s line = %d", path.c_str(), description, file.IsOpen() ? slot->ErrorLineNum() : 0);
    delete slot;
    slot = nullptr;
    LOG("File not found %s ", path.c_str());
    return nullptr;
}

TXmlElement* XmlLoadShared(const std::string& path)
{
    // Freeing first makes elements from the previous shared load invalid after this call, whether
    // or not the new load succeeds.
    XmlFreeShared();
    return XmlLoadDocument(path, gSharedDocument);
}

void XmlFreeShared()
{
    delete gSharedDocument;
    gSharedDocument = nullptr;
}

void XmlGetChildren(const TXmlElement* element, const char* name, std::vector<TXmlElement*>& out)
{
    if (!element)
        return;
    // Appends without clearing out and visits only direct children; tinyxml2 treats a null name as
    // any element.
    for (const TXmlElement* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        out.push_back(const_cast<TXmlElement*>(child));
}

std::string XmlGetElementText(const TXmlElement* element)
{
    // Only the first child node counts: an element whose content starts with a child element or a
    // comment yields an empty string.
    if (!element || !element->FirstChild())
        return "";
    const tinyxml2::XMLText* text = element->FirstChild()->ToText();
    return text && text->Value() ? text->Value() : "";
}

std::string XmlGetString(const TXmlElement* element, const char* name, const std::string& def)
{
    // A present but empty attribute comes back empty rather than as def; only a missing attribute,
    // element or name gives def.
    const char* value = element && name ? element->Attribute(name) : nullptr;
    return value ? value : def;
}

std::string XmlGetStringValue(const TXmlElement* element, const char* name, const std::string& def)
{
    return XmlGetString(element, name, def);
}

namespace {

// The attribute's text, or the alternative attribute's when it is empty.
std::string AttributeText(const TXmlElement* element, const char* name, const char* alt)
{
    std::string text = XmlGetString(element, name, "");
    // The alternative is tried only when the first attribute is missing or empty; the default alt
    // "" means none.
    if (text.empty() && alt && *alt)
        text = XmlGetString(element, alt, "");
    return text;
}

} // namespace

int XmlGetInt(const TXmlElement* element, const char* name, int def, const char* alt)
{
    const std::string text = AttributeText(element, name, alt);
    // Non-numeric text is not treated as absent: "abc" gives 0 from strtoll, not def.
    return text.empty() ? def : ParseIntExpr(text);
}

int XmlGetIntValue(const TXmlElement* element, const char* name, int def, const char* alt)
{
    return XmlGetInt(element, name, def, alt);
}

namespace {

// Every float a description gives ends up in positions, sizes and frame
// numbers that are turned into ints; a value past that range ("1e99", "inf",
// "nan") would make those conversions undefined, so it stops at a limit far
// beyond any screen.
constexpr double kXmlFloatLimit = 1.0e9;

float LimitXmlFloat(double value, const std::string& text)
{
    if (std::isnan(value))
    {
        LOG("xml: number \"%s\" is not a number, using 0", text.c_str());
        return 0.0f;
    }
    if (value > kXmlFloatLimit || value < -kXmlFloatLimit)
    {
        LOG("xml: number \"%s\" is out of range, using %g", text.c_str(), value > 0 ? kXmlFloatLimit : -kXmlFloatLimit);
        return static_cast<float>(value > 0 ? kXmlFloatLimit : -kXmlFloatLimit);
    }
    return static_cast<float>(value);
}

} // namespace

float XmlGetFloat(const TXmlElement* element, const char* name, float def, const char* alt)
{
    const std::string text = AttributeText(element, name, alt);
    return text.empty() ? def : ParseFloatExpr(text);
}

bool XmlGetBool(const TXmlElement* element, const char* name, bool def, const char* alt)
{
    const std::string text = AttributeText(element, name, alt);
    if (text.empty())
        return def;
    // The comparison is exact: "TRUE", "yes" and "2" are all false.
    return text == "1" || text == "true";
}

int XmlGetIntOrFraction(const TXmlElement* element, const char* name, int scale, int def, const char* alt)
{
    const float f = XmlGetFloat(element, name, static_cast<float>(def), alt);
    float whole = 0.0f;
    // Only the fractional part is used: with scale 200, "0.5" and "2.5" both give lround(100) =
    // 100 and "-0.25" gives -50; a whole "3" is reread through XmlGetInt to keep its exact int
    // value.
    const float fraction = std::modf(f, &whole);
    if (fraction == 0.0f)
        return XmlGetInt(element, name, def, alt);
    return static_cast<int>(std::lround(static_cast<float>(scale) * fraction));
}

void XmlGetColor(TXmlColor& out, const TXmlElement* element, const char* name, const TXmlColor& def)
{
    const std::string text = XmlGetString(element, name, "");
    if (text.empty())
    {
        out = def;
        return;
    }
    int quad[4] = {0, 0, 0, 0};
    if (XmlGetIntQuad(quad, ".", element, name))
    {
        out = {quad[0] / 255.0f, quad[1] / 255.0f, quad[2] / 255.0f, quad[3] / 255.0f};
        return;
    }
    unsigned value = 0;
    std::sscanf(text.c_str(), "%x", &value);
    const unsigned alpha = (value >> 24) & 0xFF;
    out.r = ((value >> 16) & 0xFF) / 255.0f;
    out.g = ((value >> 8) & 0xFF) / 255.0f;
    out.b = (value & 0xFF) / 255.0f;
    // A zero alpha byte means opaque, so "FF8000" gives a = 1 while "80FF0000" gives a = 128/255;
    // text that sscanf cannot read leaves value 0, opaque black.
    out.a = alpha == 0 ? 1.0f : alpha / 255.0f;
}

bool XmlGetIntQuad(int out[4], const char* separator, const TXmlElement* element, const char* name)
{
    const std::string text = XmlGetString(element, name, "");
    if (text.empty())
        return false;
    // Separators are written literally into the format, so escape '%'.
    std::string sep;
    for (const char* s = separator ? separator : ""; *s; ++s)
        sep += (*s == '%') ? std::string("%%") : std::string(1, *s);
    const std::string format = "%d" + sep + "%d" + sep + "%d" + sep + "%d";
    // Succeeds only when all four numbers were read; on failure out may already hold some of them.
    return std::sscanf(text.c_str(), format.c_str(), &out[0], &out[1], &out[2], &out[3]) == 4;
}

int XmlGetStringList(const TXmlElement* element, const char* name, char separator, std::vector<std::string>& out)
{
    const std::string text = XmlGetString(element, name, "");
    return SplitString(text.c_str(), separator, out);
}

namespace {

template <typename Point, typename Parse>
void GetPoints(const TXmlElement* element, const char* name, std::vector<Point>& out, Parse parse)
{
    const std::string text = XmlGetString(element, name, "");
    std::vector<std::string> points;
    SplitString(text.c_str(), ';', points);
    for (const std::string& point : points)
    {
        std::vector<std::string> xy;
        // A piece that splits into fewer than two parts is skipped; parts past the second are
        // ignored.
        if (SplitString(point.c_str(), ',', xy) < 2)
            continue;
        out.push_back(Point{parse(xy[0]), parse(xy[1])});
    }
}

} // namespace

void XmlGetIntPoints(const TXmlElement* element, const char* name, std::vector<TIntPoint>& out)
{
    GetPoints(element, name, out, ParseIntExpr);
}

void XmlGetFloatPoints(const TXmlElement* element, const char* name, std::vector<TFloatPoint>& out)
{
    GetPoints(element, name, out, ParseFloatExpr);
}

void XmlGetFloatList(const TXmlElement* element, const char* name, std::vector<float>& out)
{
    const std::string text = XmlGetString(element, name, "");
    std::vector<std::string> pieces;
    SplitString(text.c_str(), ';', pieces);
    for (const std::string& piece : pieces)
        out.push_back(LimitXmlFloat(std::atof(piece.c_str()), piece));
}

namespace {

template <typename T, typename Convert> T ParseExpr(const std::string& text, Convert convert)
{
    // '+' is looked for first, anywhere, then '-' past position 0, so "10-3" gives 7 while "-5" is
    // read whole as -5.
    const size_t plus = text.rfind('+');
    if (plus != std::string::npos)
        return convert(text.substr(0, plus)) + convert(text.substr(plus + 1));
    const size_t minus = text.rfind('-');
    if (minus != std::string::npos && minus > 0)
        return convert(text.substr(0, minus)) - convert(text.substr(minus + 1));
    return convert(text);
}

} // namespace

int ParseIntExpr(const std::string& text)
{
    // atoi's reading, but a number past the int range stops at its edge, and
    // the sum or difference is taken in 64 bits and kept within int too:
    // "2147483647+1" in a description must not overflow.
    auto clamp = [](long long v) {
        return static_cast<long long>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    // Each operand is clamped before the 64-bit sum, so the result cannot overflow either:
    // "-2147483648-1" gives -2147483649, clamped to INT_MIN.
    const long long value =
        ParseExpr<long long>(text, [&](const std::string& s) { return clamp(std::strtoll(s.c_str(), nullptr, 10)); });
    return static_cast<int>(clamp(value));
}

float ParseFloatExpr(const std::string& text)
{
    return LimitXmlFloat(ParseExpr<double>(text, [](const std::string& s) { return std::atof(s.c_str()); }), text);
}
