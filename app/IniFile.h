#pragma once
// The INI-style description files of the engine (particle emitters, sprite
// animations): named sections of key/value strings, read whole at once.
#include <cstddef>
#include <map>
#include <string>

struct IniEntry_t
{
    std::string mValue;
    std::string mComment;
};

class IniSection_t
{
public:
    // The entry of that key, without creating one; null when absent.
    const IniEntry_t* Find(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    // atoi of the value ("12abc" is 12, "abc" 0); the default when absent.
    int GetInt(const std::string& key, int def) const;
    // atof of the value; the default when absent.
    float GetFloat(const std::string& key, float def) const;
    // The value read as hexadecimal without prefix ("%x"); the default when
    // absent or when no digit can be read.
    int GetHex(const std::string& key, int def) const;
    bool HasKey(const std::string& key) const;
    // Creates the key when needed; its comment stays.
    void SetString(const std::string& key, const std::string& value);

    std::map<std::string, IniEntry_t> mEntries;
    std::string mComment;
};

class IniFile_t
{
public:
    IniFile_t() = default;
    virtual ~IniFile_t();

    // Through the file layer (a relative name lives below "assets/"). A file
    // that cannot be opened changes nothing and is not reported.
    void Load(const std::string& path, bool clearFirst);
    // Length 0 does nothing, not even the clear. Lines end at CR LF or at a
    // lone LF.
    void Parse(const char* bytes, size_t length, bool clearFirst);
    // Creates an empty section of that name when there is none.
    IniSection_t& GetSection(const std::string& name);
    size_t SectionCount() const { return mSections.size(); }

    std::map<std::string, IniSection_t> mSections;
};
