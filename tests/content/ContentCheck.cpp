/*
 * Checks a folder of game content against the names table and returns one line per problem, or an
 * empty list when everything referred to exists. Checker::Run first reads texts, fonts, sounds and
 * cursors into lookup tables. The Need and Check methods then look names up in those tables and
 * append lines, so the Read steps must come first. Screen descriptions, including the shared
 * styles file, are parsed at most once and cached, and maps point into the parsed documents.
 * Missing or unreadable files become problem lines, not exceptions.
 */
#include "content/ContentCheck.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Element = tinyxml2::XMLElement;

// Text keys are matched without regard to case. The cast to unsigned char keeps bytes above 0x7F
// valid for tolower, which changes only single-byte letters.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Strips spaces, tabs and line ends at both ends, so " a b \n" gives "a b". All whitespace gives
// "".
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Empty pieces are dropped, so "x, ,y," gives {"x", "y"}. Later index checks therefore count only
// non-empty pieces.
std::vector<std::string> SplitTrimmed(const std::string& s, char separator)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string piece;
    while (std::getline(in, piece, separator))
    {
        piece = Trim(piece);
        if (!piece.empty())
            out.push_back(piece);
    }
    return out;
}

// Binary mode keeps the bytes as stored. A missing file reads as an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lead byte sets how many continuation bytes follow. For example, D0 90 has one extra byte:
// (0xD0 & 0x1F) << 6 | (0x90 & 0x3F) = 0x410. A sequence cut short at the end uses what bytes
// remain. Continuation bytes are not checked.
std::u32string Utf8ToCodePoints(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();)
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string CodePointName(char32_t c)
{
    char buffer[16];
    // At least four hex digits, so 0x41 becomes "U+0041".
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
    return buffer;
}

class Checker
{
public:
    // The names table is held by reference and must outlive the checker. CheckContent runs the
    // checker at once and then drops it.
    Checker(const std::string& folder, const TContentNames& names) : mRoot(folder), mNames(names) {}

    // The Read steps fill mTexts, mFonts, mSounds, mMusic and the cursor sets that every later
    // step looks names up in. The problem lines come out in the order the steps run.
    std::vector<std::string> Run()
    {
        ReadTexts();
        ReadFonts();
        ReadSounds();
        ReadCursors();
        for (const std::string& file : mNames.files)
            NeedFile(file, "names table");
        for (const std::string& picture : mNames.pictures)
            NeedPicture(picture, "names table");
        for (const std::string& key : mNames.textKeys)
            NeedText(key, "names table");
        CheckTableSounds();
        CheckTableFonts();
        CheckTableCursors();
        CheckDescriptions();
        CheckScreensOfTable();
        CheckStages();
        CheckHelp();
        return mProblems;
    }

private:
    void Problem(const std::string& line) { mProblems.push_back(line); }

    // Only regular files count. A folder of that name, or an empty name, which is the root folder
    // itself, is not found.
    bool Exists(const std::string& relative) const { return fs::is_regular_file(mRoot / relative); }

    void NeedFile(const std::string& relative, const std::string& where)
    {
        if (!Exists(relative))
            Problem(where + ": missing file " + relative);
    }

    bool PictureExists(const std::string& name) const
    {
        // "a/b.png" is checked as written, while "a/b" is found as a/b.png or else a/b.jpg.
        if (fs::path(name).has_extension())
            return Exists(name);
        return Exists(name + ".png") || Exists(name + ".jpg");
    }

    void NeedPicture(const std::string& name, const std::string& where)
    {
        // An empty name means no picture is wanted and is never a problem.
        if (!name.empty() && !PictureExists(name))
            Problem(where + ": missing picture " + name);
    }

    // ------------------------------------------------------------- texts

    void ReadTexts()
    {
        tinyxml2::XMLDocument doc;
        // The texts file is spreadsheet XML laid out as Worksheet, Table, then Rows. The first
        // cell of a row is the key and the second is its text. A row whose second cell is missing
        // stores an empty text. A repeated key keeps the last row's text.
        if (doc.LoadFile((mRoot / "termins.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        {
            Problem("termins.xml: not readable");
            return;
        }
        const Element* sheet = doc.RootElement()->FirstChildElement("Worksheet");
        const Element* table = sheet ? sheet->FirstChildElement("Table") : nullptr;
        for (const Element* row = table ? table->FirstChildElement("Row") : nullptr; row;
             row = row->NextSiblingElement("Row"))
        {
            const Element* keyCell = row->FirstChildElement("Cell");
            const Element* textCell = keyCell ? keyCell->NextSiblingElement("Cell") : nullptr;
            const Element* keyData = keyCell ? keyCell->FirstChildElement("Data") : nullptr;
            const Element* textData = textCell ? textCell->FirstChildElement("Data") : nullptr;
            // Rows without a key are skipped. Keys are stored lower-cased to match NeedText's
            // lookup.
            if (keyData && keyData->GetText())
                mTexts[Lower(keyData->GetText())] =
                    Utf8ToCodePoints(textData && textData->GetText() ? textData->GetText() : "");
        }
    }

    // The text of a key, or null (with a problem line) when it is missing.
    const std::u32string* NeedText(const std::string& key, const std::string& where)
    {
        // An empty key asks for nothing, so it returns null without a problem line.
        if (key.empty())
            return nullptr;
        auto it = mTexts.find(Lower(key));
        if (it == mTexts.end())
        {
            Problem(where + ": missing text key " + key);
            return nullptr;
        }
        return &it->second;
    }

    // ------------------------------------------------------------- fonts

    static std::u32string DecodeFontText(const std::string& bytes)
    {
        std::u32string out;
        // Files that start with the little-endian UTF-16 byte-order mark are read two bytes per
        // character, low byte first. An odd trailing byte is dropped. Other files give one
        // character per byte.
        if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
            static_cast<unsigned char>(bytes[1]) == 0xFE)
        {
            for (size_t i = 2; i + 1 < bytes.size(); i += 2)
                out.push_back(char32_t(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8)));
            return out;
        }
        for (const char c : bytes)
            out.push_back(char32_t(static_cast<unsigned char>(c)));
        return out;
    }

    // The characters of "Define Chars (...)": each quoted once, a backslash
    // escaped inside single quotes.
    static std::set<char32_t> FontChars(const std::u32string& text)
    {
        // Scanning starts after the marker and stops at the first ")" outside quotes. A quote
        // followed by a backslash takes the character after the backslash and skips 4. Any other
        // quote takes the next character and skips 3. So ')' inside quotes is kept as a glyph,
        // '\'' yields a quote mark, and commas and spaces between entries are passed over. With no
        // marker, the set is empty.
        std::set<char32_t> chars;
        const std::u32string marker = U"Define Chars (";
        size_t i = text.find(marker);
        if (i == std::u32string::npos)
            return chars;
        for (i += marker.size(); i < text.size();)
        {
            const char32_t c = text[i];
            if (c == U')')
                break;
            if ((c == U'\'' || c == U'"') && i + 2 < text.size())
            {
                if (c == U'\'' && text[i + 1] == U'\\' && i + 3 < text.size())
                {
                    chars.insert(text[i + 2]);
                    i += 4;
                }
                else
                {
                    chars.insert(text[i + 1]);
                    i += 3;
                }
                continue;
            }
            ++i;
        }
        return chars;
    }

    void ReadFonts()
    {
        // Each font id maps to the characters its file defines. A font whose file is missing gets
        // no entry, so every later use of it is also reported as a missing font.
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((mRoot / "fonts.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        {
            Problem("fonts.xml: not readable");
            return;
        }
        for (const Element* e = doc.RootElement()->FirstChildElement("font"); e; e = e->NextSiblingElement("font"))
        {
            const std::string id = e->Attribute("id") ? e->Attribute("id") : "";
            const std::string file = e->Attribute("name") ? e->Attribute("name") : "";
            if (!Exists(file))
            {
                Problem("fonts.xml: font " + id + " misses its file " + file);
                continue;
            }
            const std::u32string text = DecodeFontText(ReadBytes(mRoot / file));
            mFonts[id] = FontChars(text);
            // The glyph sheet is named between quotes after this marker and is looked for beside
            // the font file. For example, font "fonts/a.txt" with sheet "a.png" needs
            // "fonts/a.png".
            const std::u32string image = U"LayerSetImage Main '";
            const size_t at = text.find(image);
            if (at != std::u32string::npos)
            {
                const size_t end = text.find(U'\'', at + image.size());
                std::string sheet;
                // When there is no closing quote, end is npos and the bound on text.size() stops
                // the copy.
                for (size_t k = at + image.size(); k < end && k < text.size(); ++k)
                    sheet.push_back(char(text[k]));
                NeedFile((fs::path(file).parent_path() / sheet).generic_string(), "fonts.xml: font " + id);
            }
        }
    }

    const std::set<char32_t>* NeedFont(const std::string& id, const std::string& where)
    {
        auto it = mFonts.find(id);
        if (it == mFonts.end())
        {
            Problem(where + ": missing font " + id);
            return nullptr;
        }
        return &it->second;
    }

    // Every character of the key's text must be in the font; the line feed
    // and the "$$" places the code fills are no glyphs of their own.
    void NeedGlyphs(const std::string& key, const std::string& fontId, const std::string& where)
    {
        // An empty font id means "default". NeedText and NeedFont both run first, so a missing key
        // and a missing font are both reported. Only the first lacking glyph of a key gives a
        // line.
        const std::u32string* text = NeedText(key, where);
        const std::set<char32_t>* font = NeedFont(fontId.empty() ? "default" : fontId, where);
        if (!text || !font)
            return;
        for (const char32_t c : *text)
            if (c != U'\n' && c != U'\r' && !font->count(c))
            {
                Problem(where + ": font " + (fontId.empty() ? "default" : fontId) + " lacks glyph " +
                        CodePointName(c) + " of text key " + key);
                return;
            }
    }

    // A control that shows a player's name needs every letter a name may hold.
    void NeedNameLetters(const std::string& fontId, const std::string& where)
    {
        const std::set<char32_t>* font = NeedFont(fontId.empty() ? "default" : fontId, where);
        if (!font)
            return;
        // 126 letters in all: 10 digits, 26 capitals each paired with the letter 32 code points
        // above it (so 'A' with 'a'), and the 64 code points from 0x410 to 0x44F.
        std::u32string letters = U"0123456789";
        for (char32_t c = U'A'; c <= U'Z'; ++c)
            letters += {c, char32_t(c + 32)};
        for (char32_t c = 0x410; c < 0x450; ++c)
            letters.push_back(c);
        for (const char32_t c : letters)
            if (!font->count(c))
            {
                Problem(where + ": font " + fontId + " lacks name letter " + CodePointName(c));
                return;
            }
    }

    void CheckTableFonts()
    {
        for (const std::string& id : mNames.fonts)
            NeedFont(id, "names table");
    }

    // ------------------------------------------------------------- sounds and cursors

    void ReadSounds()
    {
        // Every child element counts, and its tag is its group. "sound" and "voice" ids go to
        // mSounds. Any other tag is a music list, with its ids counted as music. Each entry needs
        // its name plus ".ogg".
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((mRoot / "sounds.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        {
            Problem("sounds.xml: not readable");
            return;
        }
        for (const Element* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            const std::string group = e->Name();
            const std::string id = e->Attribute("id") ? e->Attribute("id") : "";
            const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
            NeedFile(name + ".ogg", "sounds.xml: " + group + " " + id);
            if (group == "sound" || group == "voice")
                mSounds.insert(id);
            else
            {
                mMusicLists.insert(group);
                mMusic.insert(id);
            }
        }
    }

    void CheckTableSounds()
    {
        for (const std::string& id : mNames.sounds)
            if (!mSounds.count(id))
                Problem("names table: missing sound " + id);
        for (const std::string& id : mNames.music)
            if (!mMusic.count(id))
                Problem("names table: missing music " + id);
        for (const std::string& group : mNames.musicLists)
            if (!mMusicLists.count(group))
                Problem("names table: missing music list " + group);
    }

    void NeedSound(const std::string& id, const std::string& where)
    {
        // An empty id means no sound is wanted.
        if (!id.empty() && !mSounds.count(id))
            Problem(where + ": missing sound " + id);
    }

    void ReadCursors()
    {
        // Cursors sit under a "cursors" element. The "system" attribute, false by default, decides
        // which set a cursor's name joins, and every cursor needs its file.
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((mRoot / "cursors.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        {
            Problem("cursors.xml: not readable");
            return;
        }
        const Element* list = doc.RootElement()->FirstChildElement("cursors");
        for (const Element* e = list ? list->FirstChildElement("cursor") : nullptr; e;
             e = e->NextSiblingElement("cursor"))
        {
            const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
            NeedFile(e->Attribute("filename") ? e->Attribute("filename") : "", "cursors.xml: cursor " + name);
            (e->BoolAttribute("system", false) ? mSystemCursors : mDrawnCursors).insert(name);
        }
    }

    void CheckTableCursors()
    {
        for (const std::string& name : mNames.cursors)
            if (!mDrawnCursors.count(name) || !mSystemCursors.count(name))
                Problem("names table: missing cursor " + name);
    }

    // ------------------------------------------------------------- screen descriptions

    struct Description
    {
        // Both maps point into doc, so they are only valid while this Description lives.
        // Descriptions sit behind unique_ptr, so growing the cache never moves a document. A
        // repeated name keeps the last element, and unnamed elements are keyed "".
        std::map<std::string, const Element*> styles;
        std::map<std::string, const Element*> objects;
        tinyxml2::XMLDocument doc;
    };

    // Each relative file name is parsed at most once and kept in mDescriptions. The first load
    // returns null when the file is absent or not readable XML with a root.
    Description* LoadDescription(const std::string& file)
    {
        auto it = mDescriptions.find(file);
        if (it != mDescriptions.end())
            return it->second.get();
        auto d = std::make_unique<Description>();
        Description* out = nullptr;
        if (Exists(file) && d->doc.LoadFile((mRoot / file).c_str()) == tinyxml2::XML_SUCCESS && d->doc.RootElement())
        {
            const Element* root = d->doc.RootElement();
            for (const Element* e = root->FirstChildElement("style"); e; e = e->NextSiblingElement("style"))
                d->styles[e->Attribute("name") ? e->Attribute("name") : ""] = e;
            for (const Element* e = root->FirstChildElement("object"); e; e = e->NextSiblingElement("object"))
                d->objects[e->Attribute("name") ? e->Attribute("name") : ""] = e;
            out = d.get();
        }
        mDescriptions[file] = std::move(d);
        return out;
    }

    // An attribute of the object, else of its style (the file's own style
    // first, then the shared one of ui/interface.xml).
    std::string Attr(const Description& d, const Element* object, const char* name)
    {
        if (const char* v = object->Attribute(name))
            return v;
        const char* styleName = object->Attribute("style");
        if (!styleName)
            return "";
        const Element* style = nullptr;
        auto own = d.styles.find(styleName);
        if (own != d.styles.end())
            style = own->second;
        else if (Description* shared = LoadDescription("ui/interface.xml"))
        {
            auto it = shared->styles.find(styleName);
            if (it != shared->styles.end())
                style = it->second;
        }
        if (!style)
            return "";
        const char* v = style->Attribute(name);
        return v ? v : "";
    }

    void CheckObject(const std::string& file, Description& d, const Element* object, bool particles)
    {
        const std::string name = object->Attribute("name") ? object->Attribute("name") : "";
        const std::string where = file + ": " + name;
        if (const char* style = object->Attribute("style"))
        {
            bool found = d.styles.count(style) != 0;
            if (!found)
                if (Description* shared = LoadDescription("ui/interface.xml"))
                    found = shared->styles.count(style) != 0;
            if (!found)
                Problem(where + ": missing style " + style);
        }
        if (particles)
        {
            // An empty particle value names the root folder, which is not a regular file, so every
            // particle object must name one.
            NeedFile(Attr(d, object, "particle"), where);
            if (!Attr(d, object, "image").empty())
                NeedPicture("textures/" + Attr(d, object, "image"), where);
            return;
        }
        for (const char* attribute : {"image", "imagechecked", "image2", "tumb"})
            NeedPicture(Attr(d, object, attribute), where);
        for (const Element* arrow = object->FirstChildElement("arrow"); arrow;
             arrow = arrow->NextSiblingElement("arrow"))
            NeedPicture(arrow->Attribute("image") ? arrow->Attribute("image") : "", where);
        for (const char* attribute : {"soundmouseenter", "soundmousedown", "soundmouseleave", "flyinsound",
                                      "flyoutsound"})
            NeedSound(Attr(d, object, attribute), where);
        // A text with no font of its own is checked against "default" inside NeedGlyphs.
        const std::string font = Attr(d, object, "font");
        if (!font.empty())
            NeedFont(font, where);
        const std::string text = Attr(d, object, "text");
        if (!text.empty())
            NeedGlyphs(text, font, where);
        // Tutorial steps draw their texts in the tutorial panel's body font.
        for (const char* attribute : {"text1", "text2"})
            if (const char* key = object->Attribute(attribute))
                NeedGlyphs(key, "body", where);
    }

    // Takes every .xml file in ui, sorted so problems come out in a fixed order. The error_code
    // overload means a missing ui folder yields no files instead of throwing.
    void CheckDescriptions()
    {
        std::vector<std::string> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(mRoot / "ui", error))
            if (entry.path().extension() == ".xml")
                files.push_back("ui/" + entry.path().filename().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files)
        {
            Description* d = LoadDescription(file);
            if (!d)
            {
                Problem(file + ": not readable");
                continue;
            }
            const bool particles = file == "ui/mainback.xml";
            for (const Element* e = d->doc.RootElement()->FirstChildElement("style"); e;
                 e = e->NextSiblingElement("style"))
            {
                // Style attributes are checked once per style here, whether or not any object uses
                // that style.
                for (const char* attribute : {"image", "tumb"})
                    if (const char* picture = e->Attribute(attribute))
                        NeedPicture(picture, file + ": style " + (e->Attribute("name") ? e->Attribute("name") : ""));
                if (const char* font = e->Attribute("font"))
                    NeedFont(font, file + ": style " + (e->Attribute("name") ? e->Attribute("name") : ""));
            }
            for (const Element* e = d->doc.RootElement()->FirstChildElement("object"); e;
                 e = e->NextSiblingElement("object"))
                CheckObject(file, *d, e, particles);
        }
    }

    void CheckScreensOfTable()
    {
        for (const TContentScreen& screen : mNames.screens)
        {
            Description* d = LoadDescription(screen.file);
            if (!d)
            {
                Problem(screen.file + ": missing file " + screen.file);
                continue;
            }
            if (!screen.kind.empty())
            {
                auto window = d->objects.find("window");
                const char* type = window == d->objects.end() ? nullptr : window->second->Attribute("type");
                if (!type || screen.kind != type)
                    Problem(screen.file + ": missing " + screen.kind + " object \"window\"");
            }
            for (const TContentControl& control : screen.controls)
            {
                auto it = d->objects.find(control.name);
                if (it == d->objects.end())
                {
                    Problem(screen.file + ": missing named object " + control.name);
                    continue;
                }
                // An object without an id reads as 0.
                const int id = it->second->IntAttribute("id", 0);
                if (control.id != TContentControl::kAnyId && id != control.id)
                    Problem(screen.file + ": " + control.name + " has id " + std::to_string(id) + ", wants " +
                            std::to_string(control.id));
                if (control.showsName)
                    NeedNameLetters(Attr(*d, it->second, "font"), screen.file + ": " + control.name);
            }
        }
    }

    // ------------------------------------------------------------- stages, slide shows, history, help

    std::map<std::string, std::map<std::string, std::string>> ReadIni(const std::string& file)
    {
        std::map<std::string, std::map<std::string, std::string>> out;
        std::ifstream in(mRoot / file);
        std::string line;
        std::string section;
        while (std::getline(in, line))
        {
            line = Trim(line);
            if (line.empty() || line[0] == ';' || line[0] == '#')
                continue;
            if (line.front() == '[' && line.back() == ']')
            {
                section = line.substr(1, line.size() - 2);
                continue;
            }
            const size_t eq = line.find('=');
            if (eq != std::string::npos)
                out[section][Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
        }
        return out;
    }

    void CheckHistory(const std::string& file)
    {
        if (!Exists(file))
        {
            Problem("stages.xml: missing file " + file);
            return;
        }
        auto ini = ReadIni(file);
        const int pages = std::atoi(ini["Main"]["PagesCount"].c_str());
        if (pages <= 0)
            Problem(file + ": no pages");
        for (int p = 0; p < pages; ++p)
        {
            auto& page = ini["Page" + std::to_string(p)];
            const std::string where = file + ": Page" + std::to_string(p);
            for (int t = 0;; ++t)
            {
                auto it = page.find("Text" + std::to_string(t));
                // Numbering stops at the first missing or empty entry, so with Text0 and Text2 but
                // no Text1, Text2 is never checked.
                if (it == page.end() || it->second.empty())
                    break;
                const std::vector<std::string> pieces = SplitTrimmed(it->second, ',');
                if (pieces.size() < 7)
                {
                    Problem(where + ": text " + std::to_string(t) + " has fewer than seven pieces");
                    continue;
                }
                // The fifth non-empty piece is the text key, and the ninth, when present, is its
                // font. For example, "a,b,c,d,key,e,f" is checked in the default font.
                NeedGlyphs(pieces[4], pieces.size() > 8 ? pieces[8] : "", where);
            }
            for (int i = 0;; ++i)
            {
                auto it = page.find("Image" + std::to_string(i));
                if (it == page.end() || it->second.empty())
                    break;
                const std::vector<std::string> pieces = SplitTrimmed(it->second, ',');
                // The third non-empty piece of an image line is its picture.
                if (pieces.size() < 3)
                    Problem(where + ": picture " + std::to_string(i) + " has fewer than three pieces");
                else
                    NeedPicture(pieces[2], where);
            }
        }
    }

    void CheckSlides(const std::string& file)
    {
        tinyxml2::XMLDocument doc;
        if (!Exists(file) || doc.LoadFile((mRoot / file).c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        {
            Problem("stages.xml: missing file " + file);
            return;
        }
        int count = 0;
        for (const Element* e = doc.RootElement()->FirstChildElement("image"); e; e = e->NextSiblingElement("image"))
        {
            NeedPicture(e->Attribute("image") ? e->Attribute("image") : "", file);
            ++count;
        }
        if (count == 0)
            Problem(file + ": no pictures");
    }

    void CheckStageList(const Element* list, const std::string& listName)
    {
        const std::string folder = list->Attribute("folder") ? list->Attribute("folder") : "";
        int index = 0;
        for (const Element* stage = list->FirstChildElement("stage"); stage;
             stage = stage->NextSiblingElement("stage"), ++index)
        {
            const std::string where = "stages.xml: " + listName + " stage " + std::to_string(index);
            for (const char* attribute : {"slideshow", "templeinfo", "soundlist", "frame"})
                if (!stage->Attribute(attribute) || !*stage->Attribute(attribute))
                    Problem(where + ": no " + attribute);
            if (const char* slides = stage->Attribute("slideshow"); slides && *slides)
                CheckSlides(slides);
            if (const char* history = stage->Attribute("templeinfo"); history && *history)
                CheckHistory(history);
            for (const Element* s = stage->FirstChildElement("sound"); s; s = s->NextSiblingElement("sound"))
                NeedFile(std::string(s->Attribute("name") ? s->Attribute("name") : "") + ".ogg", where);
            for (const Element* level = stage->FirstChildElement("level"); level;
                 level = level->NextSiblingElement("level"))
            {
                const std::string file = level->Attribute("filename") ? level->Attribute("filename") : "";
                NeedFile(folder + file, where);
                const std::string stem = fs::path(file).stem().string();
                NeedPicture("textures/layouts/" + stem, where);
                for (const std::string& secret : SplitTrimmed(level->Attribute("secrets") ? level->Attribute("secrets") : "", ','))
                    NeedFile(folder + secret, where);
            }
        }
    }

    void CheckStages()
    {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((mRoot / "stages.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
            return;  // reported with the table's files
        const Element* root = doc.RootElement();
        // Frames and backs are checked only when their elements are present.
        if (const Element* frames = root->FirstChildElement("frames"))
            for (const Element* f = frames->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame"))
                for (const char* attribute : {"frame", "back"})
                    NeedPicture(f->Attribute(attribute) ? f->Attribute(attribute) : "", "stages.xml: frames");
        // Both stage lists go through the same checks, and either one may be absent.
        for (const char* listName : {"stages", "stagesusual"})
            if (const Element* list = root->FirstChildElement(listName))
            {
                CheckStageList(list, listName);
                for (const Element* b = list->FirstChildElement("back"); b; b = b->NextSiblingElement("back"))
                    for (const char* attribute : {"back", "hero"})
                        NeedPicture(b->Attribute(attribute) ? b->Attribute(attribute) : "", "stages.xml: backs");
            }
    }

    void CheckHelp()
    {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((mRoot / "help.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
            return;  // reported with the table's files
        int index = 0;
        for (const Element* page = doc.RootElement()->FirstChildElement("page"); page;
             page = page->NextSiblingElement("page"), ++index)
        {
            const std::string where = "help.xml: page " + std::to_string(index);
            for (const Element* t = page->FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
                NeedGlyphs(t->Attribute("id") ? t->Attribute("id") : "", t->Attribute("font") ? t->Attribute("font") : "",
                           where);
            for (const Element* i = page->FirstChildElement("image"); i; i = i->NextSiblingElement("image"))
                NeedPicture(i->Attribute("image") ? i->Attribute("image") : "", where);
            for (const Element* c = page->FirstChildElement("cadrimage"); c; c = c->NextSiblingElement("cadrimage"))
                NeedPicture(c->Attribute("filename") ? c->Attribute("filename") : "", where);
        }
        if (index < 3)
            Problem("help.xml: pages 0 to 2 wanted, " + std::to_string(index) + " found");
    }

    fs::path mRoot;
    const TContentNames& mNames;
    std::vector<std::string> mProblems;
    // Keys are lower-cased, and values are the decoded code points of each text.
    std::map<std::string, std::u32string> mTexts;
    // Font id to the set of characters its file defines. Only fonts whose file was found have an
    // entry.
    std::map<std::string, std::set<char32_t>> mFonts;
    std::set<std::string> mSounds;
    std::set<std::string> mMusic;
    std::set<std::string> mMusicLists;
    std::set<std::string> mDrawnCursors;
    std::set<std::string> mSystemCursors;
    // File name to parsed description. Entries are kept for the checker's whole life, because
    // style lookups point into them.
    std::map<std::string, std::unique_ptr<Description>> mDescriptions;
};

} // namespace

// A fresh checker per call, so no tables or problems carry over between calls.
std::vector<std::string> CheckContent(const std::string& assetsFolder, const TContentNames& names)
{
    return Checker(assetsFolder, names).Run();
}
