/*
 * Parses INI-style text into sections of key/value entries and reads typed values from a section.
 * Load reads a whole file through TMyFile and hands the bytes to Parse. Parse splits the text into
 * lines and scans each line once for a comment mark, a section header and the first '='. Comment
 * lines are gathered and attached to the next header or key line. Getters go through Find, so
 * reading never creates entries, while SetString and GetSection do.
 */
#include "app/IniFile.h"

#include "app/MyFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Leading and trailing spaces removed (the space character only).
std::string TrimSpace(const std::string& text)
{
    // Only the space character is trimmed; a tab stays part of the key. An all-space text gives
    // the empty string.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

const IniEntry_t* IniSection_t::Find(const std::string& key) const
{
    auto it = mEntries.find(key);
    return it == mEntries.end() ? nullptr : &it->second;
}

std::string IniSection_t::GetString(const std::string& key, const std::string& def) const
{
    const IniEntry_t* entry = Find(key);
    return entry ? entry->mValue : def;
}

int IniSection_t::GetInt(const std::string& key, int def) const
{
    const IniEntry_t* entry = Find(key);
    return entry ? std::atoi(entry->mValue.c_str()) : def;
}

float IniSection_t::GetFloat(const std::string& key, float def) const
{
    const IniEntry_t* entry = Find(key);
    return entry ? static_cast<float>(std::atof(entry->mValue.c_str())) : def;
}

int IniSection_t::GetHex(const std::string& key, int def) const
{
    const IniEntry_t* entry = Find(key);
    if (!entry)
        return def;
    // Read as unsigned so values up to FFFFFFFF fit; cast back, FFFFFFFF gives -1.
    unsigned value = 0;
    if (std::sscanf(entry->mValue.c_str(), "%x", &value) != 1)
        return def;
    return static_cast<int>(value);
}

bool IniSection_t::HasKey(const std::string& key) const
{
    return Find(key) != nullptr;
}

void IniSection_t::SetString(const std::string& key, const std::string& value)
{
    mEntries[key].mValue = value;
}

IniFile_t::~IniFile_t() = default;

void IniFile_t::Load(const std::string& path, bool clearFirst)
{
    TMyFile file;
    // A file that cannot be opened or read leaves the sections as they were, even with clearFirst.
    if (!file.Open(path, false))
        return;
    std::string bytes;
    if (!file.ReadWhole(bytes, "ini " + path))
        return;
    file.Close();
    Parse(bytes.data(), bytes.size(), clearFirst);
}

IniSection_t& IniFile_t::GetSection(const std::string& name)
{
    return mSections[name];
}

void IniFile_t::Parse(const char* bytes, size_t length, bool clearFirst)
{
    if (length == 0)
        return;
    // A C string copy: an embedded zero byte ends the text.
    std::string text(bytes, strnlen(bytes, length));
    if (clearFirst)
        mSections.clear();

    IniSection_t* section = nullptr;
    std::string comments;
    size_t lineStart = 0;
    // The <= lets a last line without LF still be handled. For "a=1\n" a second, empty pass runs
    // at the end, then the break below stops the loop.
    while (lineStart <= text.size())
    {
        // A line ends at LF, with a CR right before it dropped, so files
        // written with either line end read the same.
        size_t end = text.find('\n', lineStart);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        size_t lineEnd = end;
        if (!last && lineEnd > lineStart && text[lineEnd - 1] == '\r')
            --lineEnd;
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = end + 1;

        // One byte scan: ';' and '[' count only at the token start,
        // and the token start moves past '[' and past the first '='.
        size_t token = 0;
        bool comment = false;
        bool header = false;
        size_t keyStart = std::string::npos;
        size_t keyEnd = 0;
        size_t nameEnd = std::string::npos;
        for (size_t i = 0; i < line.size(); ++i)
        {
            const char c = line[i];
            // A mark counts only at the token start. " ;x" is not a comment: token 0 is a space,
            // so the line becomes the valueless key ";x". In "[a]" the '[' at 0 moves the token to
            // 1, and the ']' at 2 ends the name "a".
            if (i == token)
            {
                if (c == ';')
                    comment = true;
                else if (c == '[')
                {
                    header = true;
                    token = i + 1;
                }
            }
            if (header)
            {
                // The first ']' at or after the name start ends the name; with none, the rest of
                // the line is the name. Inside a header '=' is ignored.
                if (c == ']' && nameEnd == std::string::npos && i >= token)
                    nameEnd = i;
            }
            else if (!comment && c == '=' && keyStart == std::string::npos)
            {
                // Only the first '=' splits: "k=a=b" gives key "k" and value "a=b". The key is
                // trimmed later; the value keeps its spaces.
                keyStart = token;
                keyEnd = i;
                token = i + 1;
            }
        }
        // For a comment the token stays at 0, so the stored comment text keeps its leading ';'.
        const std::string rest = token < line.size() ? line.substr(token) : std::string();

        // A non-comment line before any header matches no branch, so it is dropped and the pending
        // comments carry on to the next line.
        if (header)
        {
            const std::string name =
                nameEnd == std::string::npos ? rest : line.substr(token, nameEnd - token);
            // A repeated header reopens the same section; later keys add to it or replace its
            // entries.
            section = &mSections[name];
            if (!comments.empty())
            {
                // Comments are attached only when there are any, so a header without comments
                // keeps the section's earlier comment.
                section->mComment = comments;
                comments.clear();
            }
        }
        else if (comment)
        {
            comments += rest;
            comments += "\r\n";
        }
        else if (section)
        {
            if (keyStart != std::string::npos)
            {
                IniEntry_t& entry = section->mEntries[TrimSpace(line.substr(keyStart, keyEnd - keyStart))];
                entry.mValue = rest;
                // A key line with no comments above it keeps the comment its entry already had.
                if (!comments.empty())
                    entry.mComment = comments;
            }
            else
            {
                // A line without '=' becomes a key with an empty value. A blank line sets nothing
                // but still clears pending comments below.
                const std::string key = TrimSpace(line);
                if (!key.empty())
                    section->SetString(key, "");
            }
            comments.clear();
        }
        if (last)
            break;
    }
}
