#pragma once
// A small book of pages: positioned texts (looked up in the localisation
// table), still pictures and frame animations, one page shown at a time.
// The help window reads its pages from XML, the map each stage's history
// from an INI file.
#include "app/Xml.h"
#include "graphics/CadrImage.h"
#include "graphics/StaticImage.h"
#include "ui/SimpleTextImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IniFile_t;

struct BookText
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    WString text;
    int32_t align = 0;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    int32_t fontSize = 0;
    std::string font;
};

struct BookPicture
{
    StaticImage image;
    int32_t x = 0;
    int32_t y = 0;
};

struct BookPage
{
    int32_t DX = 0;
    int32_t DY = 0;
    std::vector<BookText> texts;
    std::vector<std::unique_ptr<BookPicture>> images;
    std::vector<std::unique_ptr<TCadrImage>> animations;
    std::vector<std::pair<int32_t, int32_t>> animationPositions;

    void PlayAnimations();
};

class PageBook
{
public:
    PageBook() = default;
    PageBook(const PageBook&) = delete;
    PageBook& operator=(const PageBook&) = delete;
    ~PageBook() = default;

    // A file that cannot be read leaves the pages as they were.
    void LoadXml(const std::string& file);
    // Always replaces the pages; an unreadable file gives an empty book.
    void LoadIni(const std::string& file);
    bool NextPage();
    bool PrevPage();
    void Draw(float alpha, int32_t pageIndex);
    void Clear();
    // Advances the animations of the current page.
    void Update(float dt);

    int32_t PageCount() const { return int32_t(mPages.size()); }
    BookPage* CurrentPage();

    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
    std::vector<std::unique_ptr<BookPage>> mPages;
    int32_t mCurrentPage = 0;
    std::unique_ptr<TSimpleTextImage> mTextRenderer;
    // The font the renderer holds now.
    std::string mRendererFont;

private:
    void ReadXmlRoot(const TXmlElement* root);
    void ReadIni(IniFile_t& ini);
    static std::unique_ptr<BookPage> LoadPageXml(const TXmlElement* element);
};
