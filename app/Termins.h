#pragma once
// The localisation table: every text the player sees, looked up by key
// (ASCII letters compared without regard to case). A missing key shows as
// the key itself, so every screen stays usable without the table.
#include "app/StringUtils.h"

#include <map>
#include <string>

class TTermins
{
public:
    static TTermins* Instance();
    static TTermins* Get() { return Instance(); }
    static void Destroy();

    // Reads "termins.xml" (an XML spreadsheet: Worksheet, Table, Row, Cell,
    // Data). False when the file, the worksheet or the table is missing.
    bool Load(const std::string& path);

    // The trailing strings are accepted for callers that pass substitution
    // values; the table uses none of them.
    std::string GetText(const std::string& key, const std::string& = "", const std::string& = "",
                        const std::string& = "", const std::string& = "", const std::string& = "") const;
    WString GetWText(const std::string& key, const std::string& = "", const std::string& = "",
                     const std::string& = "", const std::string& = "", const std::string& = "") const;
    WString Widen(const std::string& text) const;
    std::string Narrow(const WString& text) const;

    bool mUseLocale = false;
    std::map<std::string, WString> mTexts;

private:
    TTermins() = default;
};

WString Utf8ToWide(const std::string& text);
std::string GetLocaleName();
std::string GetLanguageCode();
// The part before '_', at most three characters ("pt_BR" gives "pt").
std::string LanguageCodeOf(const std::string& localeName);
bool IsJapanese();
