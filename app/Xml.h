#pragma once
// Loading description files and reading their attributes. Every getter has a
// default, an empty attribute counts as absent (except for XmlGetString), and
// numbers may be written as one sum or difference ("10-3").
#include <tinyxml2.h>

#include <string>
#include <vector>

using TXmlDocument = tinyxml2::XMLDocument;
using TXmlElement = tinyxml2::XMLElement;

// The deepest an element of a file that loads can stand, its root at 1: the
// parser counts the document as one more level and stops at its limit.
constexpr int kXmlMaxElementDepth = TINYXML2_MAX_ELEMENT_DEPTH - 2;

// One shared document slot: a loader reads it, then frees it.
extern TXmlDocument* gSharedDocument;

struct TXmlColor
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

struct TIntPoint
{
    int x = 0;
    int y = 0;
};

struct TFloatPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// Loads through the file layer ("assets/" and "user:" apply). On failure logs
// the two "File not found" lines, empties the slot and answers null.
TXmlElement* XmlLoadDocument(const std::string& path, TXmlDocument*& slot);
TXmlElement* XmlLoadShared(const std::string& path);
void XmlFreeShared();

void XmlGetChildren(const TXmlElement* element, const char* name, std::vector<TXmlElement*>& out);
std::string XmlGetElementText(const TXmlElement* element);

std::string XmlGetString(const TXmlElement* element, const char* name, const std::string& def);
std::string XmlGetStringValue(const TXmlElement* element, const char* name, const std::string& def);
int XmlGetInt(const TXmlElement* element, const char* name, int def, const char* alt = "");
int XmlGetIntValue(const TXmlElement* element, const char* name, int def, const char* alt = "");
float XmlGetFloat(const TXmlElement* element, const char* name, float def, const char* alt = "");
// Only "1" and "true" are true.
bool XmlGetBool(const TXmlElement* element, const char* name, bool def, const char* alt = "");
// A value with a fractional part is that share of scale ("0.5" is the middle).
int XmlGetIntOrFraction(const TXmlElement* element, const char* name, int scale, int def, const char* alt = "");
// "RRGGBB", "AARRGGBB" or the dotted "r.g.b.a" (each 0..255).
void XmlGetColor(TXmlColor& out, const TXmlElement* element, const char* name, const TXmlColor& def);

bool XmlGetIntQuad(int out[4], const char* separator, const TXmlElement* element, const char* name);
int XmlGetStringList(const TXmlElement* element, const char* name, char separator, std::vector<std::string>& out);
// "x,y; x,y"; a point without two numbers is skipped.
void XmlGetIntPoints(const TXmlElement* element, const char* name, std::vector<TIntPoint>& out);
void XmlGetFloatPoints(const TXmlElement* element, const char* name, std::vector<TFloatPoint>& out);
void XmlGetFloatList(const TXmlElement* element, const char* name, std::vector<float>& out);

// One operator at most, at the last '+' or '-' past the first character.
int ParseIntExpr(const std::string& text);
float ParseFloatExpr(const std::string& text);
