/*
 * Holds a lazily made table that maps lowercased keys to UTF-16 texts, filled from a
 * spreadsheet-style XML document of Worksheet, Table, Row, Cell and Data elements. Lookups
 * lowercase the key too, so case never matters, and an unknown key comes back as the key itself.
 * The extra arguments of GetText and GetWText are ignored. The locale helpers derive a language
 * code from a locale name that nothing sets, so the code is empty and IsJapanese answers false.
 */
#include "app/Termins.h"

#include "app/Xml.h"
#include "platform/Utf.h"

namespace {
TTermins* gTermins = nullptr;
// Nothing sets a locale name in this game: the language code stays empty.
std::string gLocaleName;
} // namespace

TTermins* TTermins::Instance()
{
    // Made on the first call; after Destroy, the next call makes a fresh, empty table.
    if (!gTermins)
        gTermins = new TTermins();
    return gTermins;
}

void TTermins::Destroy()
{
    delete gTermins;
    gTermins = nullptr;
}

bool TTermins::Load(const std::string& path)
{
    // Every return after a successful load calls XmlFreeShared first.
    TXmlElement* root = XmlLoadShared(path);
    if (!root)
        return false;
    TXmlElement* sheet = root->FirstChildElement("Worksheet");
    TXmlElement* table = sheet ? sheet->FirstChildElement("Table") : nullptr;
    if (!table)
    {
        XmlFreeShared();
        return false;
    }
    std::vector<TXmlElement*> rows;
    XmlGetChildren(table, "Row", rows);
    for (TXmlElement* row : rows)
    {
        // Rows with no first cell, an empty key or no second cell are skipped.
        TXmlElement* keyCell = row->FirstChildElement("Cell");
        if (!keyCell)
            continue;
        const std::string key = XmlGetElementText(keyCell->FirstChildElement("Data"));
        if (key.empty())
            continue;
        TXmlElement* textCell = keyCell->NextSiblingElement("Cell");
        if (!textCell)
            continue;
        std::string text = XmlGetElementText(textCell->FirstChildElement("Data"));
        // An empty Data falls back to the text of ss:Data's Font child.
        if (text.empty())
        {
            TXmlElement* formatted = textCell->FirstChildElement("ss:Data");
            text = XmlGetElementText(formatted ? formatted->FirstChildElement("Font") : nullptr);
        }
        // '#' stands for a line break in the sheet.
        for (char& c : text)
            if (c == '#')
                c = '\n';
        // A later row with the same key in any case replaces the earlier text. Load never clears
        // the map, so a second Load adds to the first.
        mTexts[ToLowerCopy(key)] = Utf8ToWide(text);
    }
    XmlFreeShared();
    return true;
}

std::string TTermins::GetText(const std::string& key, const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&) const
{
    const auto found = mTexts.find(ToLowerCopy(key));
    // A missing key comes back unchanged: "Menu_Start" with no entry gives "Menu_Start".
    return found == mTexts.end() ? key : WStrToStr(found->second);
}

WString TTermins::GetWText(const std::string& key, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) const
{
    // An empty key gives empty text without a lookup.
    if (key.empty())
        return WString();
    const auto found = mTexts.find(ToLowerCopy(key));
    // A missing key is widened byte for byte, not decoded as UTF-8.
    return found == mTexts.end() ? StringToWide(key) : found->second;
}

WString TTermins::Widen(const std::string& text) const
{
    return Utf8ToWide(text);
}

std::string TTermins::Narrow(const WString& text) const
{
    return WStrToStr(text);
}

WString Utf8ToWide(const std::string& text)
{
    return orv::Utf8ToUtf16(text);
}

std::string GetLocaleName()
{
    return gLocaleName;
}

std::string LanguageCodeOf(const std::string& localeName)
{
    // Keeps the text before the first '_', cut to three characters: "ja_JP" gives "ja",
    // "english_US" gives "eng", and a name with no '_' is only cut.
    std::string code = localeName.substr(0, localeName.find('_'));
    if (code.size() > 3)
        code.resize(3);
    return code;
}

std::string GetLanguageCode()
{
    return LanguageCodeOf(gLocaleName);
}

bool IsJapanese()
{
    // The comparison is exact, so "JA" would not match.
    return GetLanguageCode() == "ja";
}
