/*
 * Reads books of pages from XML or INI files, keeps a current page index that NextPage and
 * PrevPage move within the book, and draws any page at the book's origin. Every position read is
 * shifted by its page's DX and DY, and sums of positions are clamped to the int range. Loads
 * restart the current page's animations, Update advances only that page's animations, and one
 * shared renderer draws all texts.
 */
#include "game/PageBook.h"

#include "app/IniFile.h"
#include "app/Log.h"
#include "app/MyFile.h"
#include "app/StringUtils.h"
#include "app/Termins.h"
#include "common/ClampToInt.h"
#include "graphics/ImageFont.h"

#include <cstdio>
#include <cstdlib>

namespace {
// More than this many pages, texts or pictures in one book is a damaged
// file, not a book: reading stops there.
constexpr int32_t kMaxBookPages = 256;
constexpr int32_t kMaxPageEntries = 256;

// Numbers past int are held at its ends.
int32_t PieceInt(const std::string& piece)
{
    // strtol gives 0 for a piece that is not a number; where long is 64-bit, "3000000000" becomes
    // 2147483647 here instead of wrapping.
    return ClampToInt32(double(std::strtol(piece.c_str(), nullptr, 10)));
}

// Positions and offsets come from files a player can edit: their sums are
// held at the ends of int.
int32_t BookSum(int32_t a, int32_t b)
{
    // Summing in double cannot overflow: 2147483000 plus 1000 gives 2147483647.
    return ClampToInt32(double(a) + double(b));
}

void PlaceAndDraw(StaticImage& image, int32_t x, int32_t y, float alpha)
{
    image.SetPosition(float(x), float(y), 0);
    image.Draw(alpha);
}
} // namespace

void BookPage::PlayAnimations()
{
    for (auto& animation : animations)
        animation->Play(-1);
}

BookPage* PageBook::CurrentPage()
{
    // Null for an empty book and for an index left out of range, for example after Clear.
    if (mCurrentPage < 0 || mCurrentPage >= PageCount())
        return nullptr;
    return mPages[size_t(mCurrentPage)].get();
}

std::unique_ptr<BookPage> PageBook::LoadPageXml(const TXmlElement* element)
{
    auto page = std::make_unique<BookPage>();
    page->DX = XmlGetInt(element, "DX", 0);
    page->DY = XmlGetInt(element, "DY", 0);
    int32_t entries = 0;
    // Every child counts against the limit, including elements whose names nothing below reads.
    for (const TXmlElement* child = element->FirstChildElement(); child && entries < kMaxPageEntries;
         child = child->NextSiblingElement(), ++entries)
    {
        const std::string name = child->Name();
        if (name == "text")
        {
            BookText text;
            int quad[4] = {0, 0, 0, 0};
            // The rect quad is used only when it parses and its width is not zero; otherwise the
            // four separate attributes are read, each 0 when absent.
            if (XmlGetIntQuad(quad, ".", child, "rect") && quad[2] != 0)
            {
                text.x = quad[0];
                text.y = quad[1];
                text.w = quad[2];
                text.h = quad[3];
            }
            else
            {
                text.x = XmlGetInt(child, "x", 0);
                text.y = XmlGetInt(child, "y", 0);
                text.w = XmlGetInt(child, "w", 0);
                text.h = XmlGetInt(child, "h", 0);
            }
            // Only the corner is shifted by the page offset; width and height stay as written.
            text.x = BookSum(text.x, page->DX);
            text.y = BookSum(text.y, page->DY);
            text.text = TTermins::Instance()->GetWText(XmlGetString(child, "id", ""));
            TXmlColor colour;
            // A text without a colour attribute gets alpha 0.
            XmlGetColor(colour, child, "color", TXmlColor{0.0f, 0.0f, 0.0f, 0.0f});
            text.r = colour.r;
            text.g = colour.g;
            text.b = colour.b;
            text.a = colour.a;
            text.align = XmlGetInt(child, "align", 0);
            text.font = XmlGetString(child, "font", "");
            text.fontSize = XmlGetInt(child, "fontsize", 0);
            page->texts.push_back(std::move(text));
        }
        else if (name == "image")
        {
            auto picture = std::make_unique<BookPicture>();
            picture->x = BookSum(XmlGetInt(child, "x", 0), page->DX);
            picture->y = BookSum(XmlGetInt(child, "y", 0), page->DY);
            picture->image.SetImage(XmlGetString(child, "image", ""));
            page->images.push_back(std::move(picture));
        }
        else if (name == "cadrimage")
        {
            auto animation = std::make_unique<TCadrImage>();
            animation->Load(child, true, "");
            // Each position is pushed together with its animation, so both vectors keep the same
            // length and Draw can index them side by side.
            page->animationPositions.emplace_back(BookSum(XmlGetInt(child, "x", 0), page->DX),
                                                  BookSum(XmlGetInt(child, "y", 0), page->DY));
            page->animations.push_back(std::move(animation));
        }
    }
    return page;
}

void PageBook::ReadXmlRoot(const TXmlElement* root)
{
    int32_t count = 0;
    for (const TXmlElement* element = root->FirstChildElement("page"); element;
         element = element->NextSiblingElement("page"))
    {
        if (++count > kMaxBookPages)
        {
            LOG("page book: more than %d pages, the rest is not read", kMaxBookPages);
            break;
        }
        // Pages are appended to whatever the book already holds.
        mPages.push_back(LoadPageXml(element));
    }
}

void PageBook::LoadXml(const std::string& file)
{
    // The index returns to 0 even when the file cannot be read.
    mCurrentPage = 0;
    const TXmlElement* root = XmlLoadShared(file);
    if (!root)
    {
        // The shared document is released on both paths, after its contents have been copied into
        // the pages.
        XmlFreeShared();
        return;
    }
    ReadXmlRoot(root);
    XmlFreeShared();
    // A fresh renderer with no recorded font makes the first drawn text set its font.
    mTextRenderer = std::make_unique<TSimpleTextImage>();
    mRendererFont.clear();
    if (BookPage* page = CurrentPage())
        page->PlayAnimations();
}

void PageBook::ReadIni(IniFile_t& ini)
{
    int32_t count = ini.GetSection("Main").GetInt("PagesCount", 0);
    if (count > kMaxBookPages)
    {
        LOG("page book: %d pages asked, %d read", count, kMaxBookPages);
        count = kMaxBookPages;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        char sectionName[24];
        // Sections are named Page0 up to one less than PagesCount.
        std::snprintf(sectionName, sizeof sectionName, "Page%d", int(i));
        const IniSection_t& section = ini.GetSection(sectionName);
        auto page = std::make_unique<BookPage>();
        page->DX = section.GetInt("DX", 0);
        page->DY = section.GetInt("DY", 0);
        for (int32_t k = 0; k < kMaxPageEntries; ++k)
        {
            char key[24];
            std::snprintf(key, sizeof key, "Text%d", int(k));
            const std::string value = section.GetString(key, "");
            // A missing or empty TextN key ends the list, so a gap in the numbering hides the keys
            // after it; a malformed entry is skipped, but reading goes on.
            if (value.empty())
                break;
            std::vector<std::string> pieces;
            // Pieces are split at every comma, so neither the text id nor the font name can
            // contain one.
            SplitString(value.c_str(), ',', pieces);
            if (pieces.size() < 7)
            {
                LOG("page book: %s of %s has %d pieces of the 7 a text needs; skipped", key, sectionName,
                    int(pieces.size()));
                continue;
            }
            BookText text;
            text.x = BookSum(PieceInt(pieces[0]), page->DX);
            text.y = BookSum(PieceInt(pieces[1]), page->DY);
            text.w = PieceInt(pieces[2]);
            text.h = PieceInt(pieces[3]);
            text.text = TTermins::Instance()->GetWText(pieces[4]);
            // The colour is hex AARRGGBB: FF336699 gives a = 1, r = 0.2, g = 0.4, b = 0.6.
            const unsigned long colour = std::strtoul(pieces[5].c_str(), nullptr, 16);
            text.a = float((colour >> 24) & 0xFF) / 255.0f;
            text.r = float((colour >> 16) & 0xFF) / 255.0f;
            text.g = float((colour >> 8) & 0xFF) / 255.0f;
            text.b = float(colour & 0xFF) / 255.0f;
            text.align = PieceInt(pieces[6]);
            // Font size and font name are optional eighth and ninth pieces.
            if (pieces.size() > 7)
                text.fontSize = PieceInt(pieces[7]);
            if (pieces.size() > 8)
                text.font = pieces[8];
            page->texts.push_back(std::move(text));
        }
        for (int32_t k = 0; k < kMaxPageEntries; ++k)
        {
            char key[24];
            std::snprintf(key, sizeof key, "Image%d", int(k));
            const std::string value = section.GetString(key, "");
            if (value.empty())
                break;
            std::vector<std::string> pieces;
            SplitString(value.c_str(), ',', pieces);
            if (pieces.size() < 3)
            {
                LOG("page book: %s of %s has %d pieces of the 3 a picture needs; skipped", key, sectionName,
                    int(pieces.size()));
                continue;
            }
            auto picture = std::make_unique<BookPicture>();
            picture->x = BookSum(PieceInt(pieces[0]), page->DX);
            picture->y = BookSum(PieceInt(pieces[1]), page->DY);
            picture->image.SetImage(pieces[2]);
            page->images.push_back(std::move(picture));
        }
        mPages.push_back(std::move(page));
    }
}

void PageBook::LoadIni(const std::string& file)
{
    mPages.clear();
    mCurrentPage = 0;
    IniFile_t ini;
    // An empty file name skips loading, and the empty INI then yields a page count of 0.
    if (!file.empty())
        ini.Load(file, true);
    ReadIni(ini);
    mTextRenderer = std::make_unique<TSimpleTextImage>();
    mRendererFont.clear();
    if (BookPage* page = CurrentPage())
        page->PlayAnimations();
}

bool PageBook::NextPage()
{
    if (mPages.empty())
        return false;
    // At the last page the index stays put, but its animations still restart; false comes only
    // from an empty book. With three pages at index 2, the index stays 2.
    if (mCurrentPage < PageCount() - 1)
        ++mCurrentPage;
    if (BookPage* page = CurrentPage())
        page->PlayAnimations();
    return true;
}

bool PageBook::PrevPage()
{
    if (mPages.empty())
        return false;
    if (mCurrentPage > 0)
        --mCurrentPage;
    if (BookPage* page = CurrentPage())
        page->PlayAnimations();
    return true;
}

void PageBook::Update(float dt)
{
    // Draw may show any page, but only the current page's animations move.
    if (BookPage* page = CurrentPage())
        for (auto& animation : page->animations)
            animation->Update(dt);
}

void PageBook::Draw(float alpha, int32_t pageIndex)
{
    // pageIndex is independent of mCurrentPage; the current page is drawn only if the caller
    // passes its index.
    if (mPages.empty() || pageIndex < 0 || pageIndex >= PageCount())
        return;
    BookPage& page = *mPages[size_t(pageIndex)];
    if (mTextRenderer)
    {
        TSimpleTextImage& renderer = *mTextRenderer;
        for (const BookText& text : page.texts)
        {
            // The font is looked up only when it changes from the last text.
            const std::string& font = text.font.empty() ? std::string("default") : text.font;
            // Checking for a null font makes a renderer whose last SetFont found nothing try again
            // for each text.
            if (mRendererFont != font || !renderer.mFont)
            {
                renderer.SetFont(font);
                mRendererFont = font;
            }
            renderer.mNormalColor = TUIColor{text.r, text.g, text.b, text.a};
            renderer.mHoverColor = renderer.mNormalColor;
            renderer.SetBounds(BookSum(mOriginX, text.x), BookSum(mOriginY, text.y), text.w, text.h);
            renderer.mTextAlignment = text.align;
            // A box of one line keeps its text on that line; a taller box
            // wraps it, so the lines of a page never run into each other.
            renderer.mWrapped = renderer.mFont && int64_t(text.h) >= 2 * int64_t(renderer.mFont->GetLineSpacing());
            if (renderer.mText != text.text)
                renderer.mText = text.text;
            renderer.mAlpha = alpha;
            renderer.DrawSelf();
        }
    }
    // Pictures are drawn after all texts, and animations after the pictures, so later ones cover
    // earlier ones where they overlap.
    for (auto& picture : page.images)
        PlaceAndDraw(picture->image, BookSum(mOriginX, picture->x), BookSum(mOriginY, picture->y), alpha);
    for (size_t i = 0; i < page.animations.size(); ++i)
    {
        TCadrImage& animation = *page.animations[i];
        // The position is set again on every draw, so a change of mOriginX or mOriginY takes
        // effect at once.
        animation.mImage.SetPosition(float(BookSum(mOriginX, page.animationPositions[i].first)),
                                     float(BookSum(mOriginY, page.animationPositions[i].second)), 0);
        animation.Draw(alpha);
    }
}

void PageBook::Clear()
{
    mPages.clear();
    // Without a renderer, Draw skips texts and shows only pictures and animations until a load
    // makes a new one; mCurrentPage is left as it was.
    mTextRenderer.reset();
}
