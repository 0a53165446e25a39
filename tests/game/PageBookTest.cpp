// The page book read from small files, drawn, and paged by the help window.
#include "graphics/GraphicsFixture.h"

#include "app/Termins.h"
#include "app/Xml.h"
#include "game/HelpWindow.h"
#include "game/PageBook.h"
#include "graphics/FontRegistry.h"
#include "ui/MyButton.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"

#include <string>

namespace {

class PageBookTest : public GraphicsTest
{
protected:
    // The window manager, the font registry and the term table are destroyed before the graphics
    // teardown, so that words, fonts and windows set in one test do not reach the next.
    void TearDown() override
    {
        TMyWindowManager::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        GraphicsTest::TearDown();
    }

    // Copies three fonts and their registry file into the test assets and loads the registry. The
    // shared XML is freed whether or not it parsed.
    void LoadFonts()
    {
        CopyAsset("fonts/body.txt");
        CopyAsset("fonts/body.png");
        CopyAsset("fonts/title.txt");
        CopyAsset("fonts/title.png");
        CopyAsset("fonts/numbers.txt");
        CopyAsset("fonts/numbers.png");
        CopyAsset("fonts.xml");
        if (TXmlElement* root = XmlLoadShared("fonts.xml"))
            TFontRegistry::Instance()->Load(root);
        XmlFreeShared();
    }

    PageBook mBook;
};

struct BookXmlTextCase
{
    // Attributes placed inside the text element.
    const char* attributes;
    // Expected box after loading, with the page's DX of 5 added to x.
    int x, y, w, h;
};

TEST_F(PageBookTest, XmlTextBoxesTakeTheRectOrTheSeparateValuesPlusThePageOffset)
{
    // The page offset only has DX, so only x moves. A full rect gives 10 + 5 = 15. A rect with
    // zero width falls back to the separate attributes (1 + 5 = 6). Separate values alone give 7 +
    // 5 = 12. An unreadable rect also falls back, with each missing value read as 0.
    const BookXmlTextCase cases[] = {
        {R"(rect="10.20.300.40")", 15, 20, 300, 40},
        {R"(rect="10.20.0.40" x="1" y="2" w="3" h="4")", 6, 2, 3, 4},
        {R"(x="7" y="8" w="9" h="10")", 12, 8, 9, 10},
        {R"(rect="bad" x="1")", 6, 0, 0, 0},
    };
    for (const BookXmlTextCase& c : cases)
    {
        WriteFile("assets/book.xml", std::string("<book><page DX=\"5\"><text ") + c.attributes +
                                         " id=\"k\"/></page></book>");
        mBook.Clear();
        mBook.LoadXml("book.xml");
        ASSERT_EQ(mBook.PageCount(), 1) << c.attributes;
        ASSERT_EQ(mBook.mPages[0]->texts.size(), 1u);
        const BookText& t = mBook.mPages[0]->texts[0];
        EXPECT_EQ(t.x, c.x) << c.attributes;
        EXPECT_EQ(t.y, c.y) << c.attributes;
        EXPECT_EQ(t.w, c.w) << c.attributes;
        EXPECT_EQ(t.h, c.h) << c.attributes;
    }
}

TEST_F(PageBookTest, XmlPagesKeepTheirOrderAndAnUnreadableFileKeepsTheBook)
{
    TTermins::Instance()->mTexts["first"] = u"First";
    WriteFile("assets/book.xml", R"(<book><page><text id="First" color="FF102030" align="2" font="title"
        fontsize="12"/><image x="3" y="4" image="missing"/></page><page/><page/></book>)");
    mBook.LoadXml("book.xml");
    ASSERT_EQ(mBook.PageCount(), 3);
    const BookText& t = mBook.mPages[0]->texts[0];
    EXPECT_EQ(t.text, u"First");
    EXPECT_EQ(t.align, 2);
    EXPECT_EQ(t.font, "title");
    EXPECT_EQ(t.fontSize, 12);
    // The colour is read as alpha, red, green, blue, so red is 0x10 / 255.
    EXPECT_FLOAT_EQ(t.r, 0x10 / 255.0f);
    // An image whose picture is missing is still kept with its position.
    EXPECT_EQ(mBook.mPages[0]->images[0]->x, 3);
    mBook.NextPage();
    // The book is on page 1 here. A file that cannot be read must keep the three pages but return
    // to page 0.
    mBook.LoadXml("nothing.xml");
    EXPECT_EQ(mBook.PageCount(), 3);
    EXPECT_EQ(mBook.mCurrentPage, 0);
}

struct BookIniCase
{
    const char* name;
    const char* ini;
    int pages;
    // Expected text count of the first page.
    int texts; // of page 0, -1 when there is no page
};

TEST_F(PageBookTest, IniBooksOfSmallFiles)
{
    // A book needs a Main section. Missing page sections become empty pages. Texts are read Text0,
    // Text1 and so on until the first missing key, so Text3 after a missing Text2 is never read. A
    // text with fewer than seven pieces is skipped, but reading goes on. Page counts are held
    // between 0 and 256.
    const BookIniCase cases[] = {
        {"no Main section", "[Page0]\nText0=1,2,3,4,k,FF000000,0\n", 0, -1},
        {"missing page section is an empty page", "[Main]\nPagesCount=2\n[Page1]\nText0=1,2,3,4,k,FF000000,0\n", 2,
         0},
        {"texts until the first missing key",
         "[Main]\nPagesCount=1\n[Page0]\nText0=1,2,3,4,a,FF000000,0\nText1=1,2,3,4,b,FF000000,0\n"
         "Text3=1,2,3,4,c,FF000000,0\n",
         1, 2},
        {"a short text is skipped, the next one read",
         "[Main]\nPagesCount=1\n[Page0]\nText0=1,2,3,4,k\nText1=1,2,3,4,b,FF000000,0\n", 1, 1},
        {"an absurd page count is bounded", "[Main]\nPagesCount=2000000000\n", 256, 0},
        {"a negative page count gives none", "[Main]\nPagesCount=-3\n", 0, -1},
    };
    for (const BookIniCase& c : cases)
    {
        WriteFile("assets/history.ini", c.ini);
        mBook.LoadIni("history.ini");
        EXPECT_EQ(mBook.PageCount(), c.pages) << c.name;
        if (c.texts >= 0 && mBook.PageCount() > 0)
        {
            EXPECT_EQ(int(mBook.mPages[0]->texts.size()), c.texts) << c.name;
        }
    }
    // An absent file leaves a book of no pages, even after the loads above.
    mBook.LoadIni("absent.ini");
    EXPECT_EQ(mBook.PageCount(), 0);
}

TEST_F(PageBookTest, IniTextPiecesGiveBoxColourAlignmentAndFont)
{
    // DX 7 and DY 9 are added to every position: text 100,50 becomes 107,59 and image 3,4 becomes
    // 10,13. Colour 80FF0000 gives alpha 0x80 / 255 and full red.
    WriteFile("assets/history.ini", "[Main]\nPagesCount=1\n[Page0]\nDX=7\nDY=9\n"
                                    "Text0=100,50,200,30,key,FF000000,0\n"
                                    "Text1=100,,50,200,30,key,80FF0000,1,14,title\n"
                                    "Image0=3,4,textures/x\n");
    mBook.LoadIni("history.ini");
    ASSERT_EQ(mBook.PageCount(), 1);
    const BookPage& page = *mBook.mPages[0];
    ASSERT_EQ(page.texts.size(), 2u);
    const BookText& black = page.texts[0];
    EXPECT_EQ(black.x, 107);
    EXPECT_EQ(black.y, 59);
    EXPECT_EQ(black.w, 200);
    EXPECT_EQ(black.h, 30);
    EXPECT_EQ(black.a, 1.0f);
    EXPECT_EQ(black.r + black.g + black.b, 0.0f);
    EXPECT_EQ(black.text, u"key") << "a key missing from the table shows as the key";
    // The empty piece is dropped: every later piece moves one place left.
    const BookText& shifted = page.texts[1];
    EXPECT_EQ(shifted.x, 107);
    EXPECT_EQ(shifted.y, 59);
    EXPECT_EQ(shifted.w, 200);
    EXPECT_EQ(shifted.h, 30);
    EXPECT_EQ(shifted.text, u"key");
    EXPECT_EQ(shifted.r, 1.0f);
    EXPECT_NEAR(shifted.a, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(shifted.align, 1);
    EXPECT_EQ(shifted.fontSize, 14);
    EXPECT_EQ(shifted.font, "title");
    ASSERT_EQ(page.images.size(), 1u);
    EXPECT_EQ(page.images[0]->x, 10);
    EXPECT_EQ(page.images[0]->y, 13);
}

TEST_F(PageBookTest, PositionsPastTheEndsOfIntAreHeldThere)
{
    // Each position plus the page offset lies past the ends of int: x = 1 + INT32_MAX and y = −1 +
    // INT32_MIN. All of them, including the rect text, the image and the animation, must be held
    // at INT32_MAX and INT32_MIN rather than wrap.
    WriteFile("assets/book.xml", R"(<book><page DX="2147483647" DY="-2147483648">
        <text rect="10.-10.5.5" id="k"/><text x="1" y="-1" w="5" h="5" id="k"/><image x="1" y="-1" image="none"/>
        <cadrimage x="1" y="-1" filename="none" cadrw="4" cadrh="4" frames="1"/></page></book>)");
    mBook.LoadXml("book.xml");
    ASSERT_EQ(mBook.PageCount(), 1);
    const BookPage& xmlPage = *mBook.mPages[0];
    ASSERT_EQ(xmlPage.texts.size(), 2u);
    for (const BookText& t : xmlPage.texts)
    {
        EXPECT_EQ(t.x, INT32_MAX);
        EXPECT_EQ(t.y, INT32_MIN);
    }
    ASSERT_EQ(xmlPage.images.size(), 1u);
    EXPECT_EQ(xmlPage.images[0]->x, INT32_MAX);
    EXPECT_EQ(xmlPage.images[0]->y, INT32_MIN);
    ASSERT_EQ(xmlPage.animationPositions.size(), 1u);
    EXPECT_EQ(xmlPage.animationPositions[0], std::make_pair(INT32_MAX, INT32_MIN));

    // A piece beyond int is held at its end too, with or without a page offset.
    WriteFile("assets/history.ini", "[Main]\nPagesCount=2\n[Page0]\nDX=2147483647\nDY=-2147483648\n"
                                    "Text0=10,-10,5,5,k,FF000000,0\nImage0=1,-1,none\n"
                                    "[Page1]\nText0=99999999999,-99999999999,5,5,k,FF000000,0\n"
                                    "Image0=99999999999,-99999999999,none\n");
    mBook.LoadIni("history.ini");
    ASSERT_EQ(mBook.PageCount(), 2);
    for (const auto& page : mBook.mPages)
    {
        ASSERT_EQ(page->texts.size(), 1u);
        EXPECT_EQ(page->texts[0].x, INT32_MAX);
        EXPECT_EQ(page->texts[0].y, INT32_MIN);
        ASSERT_EQ(page->images.size(), 1u);
        EXPECT_EQ(page->images[0]->x, INT32_MAX);
        EXPECT_EQ(page->images[0]->y, INT32_MIN);
    }
}

TEST_F(PageBookTest, APageAtTheFarEndOfIntDrawsNothingOnScreen)
{
    // The size only takes effect when the graphics setup runs again, hence the teardown and setup
    // that follow.
    mWidth = 64;
    mHeight = 48;
    GraphicsTest::TearDown();
    GraphicsTest::SetUp();
    LoadFonts();
    TTermins::Instance()->mTexts["far"] = u"Far away";
    SDL_Surface* stamp = MakePicture(12, 12, [](int, int) { return 0xFFE07A5Fu; });
    SavePicture(stamp, "assets/stamp.png");
    SDL_FreeSurface(stamp);
    // Each position plus the origin would wrap round to -2, just left of
    // and above the screen, where a 12-pixel picture still shows.
    WriteFile("assets/book.xml", R"(<book><page><text x="2147483647" y="2147483647" w="40" h="20" id="far"
        color="FF000000" align="2"/><image x="2147483647" y="2147483647" image="stamp"/>
        <cadrimage x="2147483647" y="2147483647" filename="stamp" cadrw="12" cadrh="12" frames="1"/></page></book>)");
    mBook.LoadXml("book.xml");
    ASSERT_EQ(mBook.PageCount(), 1);
    // The book origin is the largest int as well, so text, picture and animation would all land
    // past the screen.
    mBook.mOriginX = INT32_MAX;
    mBook.mOriginY = INT32_MAX;
    Clear(0xF4, 0xF1, 0xEA);
    const Uint32 background = PixelAt(0, 0);
    mBook.Draw(1.0f, 0);
    int changed = 0;
    // Every pixel must still equal the background read at 0,0.
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            changed += PixelAt(x, y) != background;
    EXPECT_EQ(changed, 0);
}

TEST_F(PageBookTest, PagingStopsAtBothEnds)
{
    // An empty book cannot page at all. With pages, both calls report true even when held at an
    // end, so the return value tells whether the book has pages, not whether the page changed.
    EXPECT_FALSE(mBook.NextPage()) << "no pages";
    EXPECT_FALSE(mBook.PrevPage());
    WriteFile("assets/history.ini", "[Main]\nPagesCount=2\n");
    mBook.LoadIni("history.ini");
    EXPECT_TRUE(mBook.PrevPage());
    EXPECT_EQ(mBook.mCurrentPage, 0);
    EXPECT_TRUE(mBook.NextPage());
    EXPECT_TRUE(mBook.NextPage());
    EXPECT_EQ(mBook.mCurrentPage, 1) << "next on the last page stays";
}

TEST_F(PageBookTest, NextOnTheLastPageRestartsItsAnimations)
{
    // Two 4 × 4 frames side by side, red then green.
    SDL_Surface* strip = MakePicture(8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    SavePicture(strip, "assets/strip.png");
    SDL_FreeSurface(strip);
    WriteFile("assets/book.xml", R"(<book><page><cadrimage x="1" y="2" filename="strip" cadrw="4" cadrh="4" frames="2"
        speed="0.1"/></page></book>)");
    mBook.LoadXml("book.xml");
    ASSERT_EQ(mBook.PageCount(), 1);
    ASSERT_EQ(mBook.mPages[0]->animations.size(), 1u);
    TCadrImage& animation = *mBook.mPages[0]->animations[0];
    EXPECT_TRUE(animation.mPlaying);
    animation.Stop();
    // NextPage on the only, and therefore last, page restarts its stopped animation, which then
    // loops without end (mLoops −1).
    EXPECT_TRUE(mBook.NextPage());
    EXPECT_TRUE(animation.mPlaying);
    EXPECT_EQ(animation.mLoops, -1);
}

TEST_F(PageBookTest, APageDrawnAtTheBookOrigin)
{
    mWidth = 160;
    mHeight = 100;
    GraphicsTest::TearDown();
    GraphicsTest::SetUp();
    LoadFonts();
    TTermins::Instance()->mTexts["histone"] = u"Old walls by the river";
    SDL_Surface* stamp = MakePicture(12, 12, [](int x, int y) {
        return (x + y) % 6 < 3 ? 0xFFE07A5Fu : 0xFF3D5A80u;
    });
    SavePicture(stamp, "assets/stamp.png");
    SDL_FreeSurface(stamp);
    WriteFile("assets/history.ini", "[Main]\nPagesCount=1\n[Page0]\nDX=4\nDY=2\n"
                                    "Text0=0,0,120,60,HistOne,FF2B2D42,0\n"
                                    "Image0=100,50,stamp\n");
    mBook.LoadIni("history.ini");
    mBook.mOriginX = 10;
    mBook.mOriginY = 20;
    Clear(0xF4, 0xF1, 0xEA);
    mBook.Draw(1.0f, 0);
    EXPECT_TRUE(MatchesReference(mSurface, "page_book_history_page", 3));
    // x = origin 10 + image 100 + DX 4 = 114 and y = 20 + 50 + 2 = 72. The stamp's pixel 0,0 has
    // (0 + 0) % 6 = 0 < 3, so it is 0xFFE07A5F.
    EXPECT_EQ(PixelAt(114, 72), 0xFFE07A5Fu) << "picture at origin + position + page offset";
}

class HelpWindowTest : public PageBookTest
{
protected:
    void SetUp() override
    {
        PageBookTest::SetUp();
        // The help layout's ids are prev 1, close 2 and next 3.
        WriteFile("assets/ui/help.xml", R"(<ui>
  <object name="window" type="flywindow" x="32" y="32" x1="32" y1="32" x2="32" y2="32" time="0" stay="-1"/>
  <object name="help_prev" type="button" x="0" y="0" w="10" h="10" id="1"/>
  <object name="help_close" type="button" x="12" y="0" w="10" h="10" id="2"/>
  <object name="help_next" type="button" x="24" y="0" w="10" h="10" id="3"/>
</ui>)");
    }
    // Writes a help file with n empty pages.
    void Pages(int n)
    {
        std::string xml = "<help>";
        for (int i = 0; i < n; ++i)
            xml += "<page/>";
        WriteFile("assets/help.xml", xml + "</help>");
    }
};

struct HelpWindowButtonsCase
{
    // Label printed with each failed expectation.
    const char* name;
    // Number of help pages.
    int pages;
    // Page passed to ShowPage.
    int shownPage;
    // Value set on mSinglePage before the page is shown.
    bool singlePage;
    // Expected visibility of the previous and next buttons.
    bool prev, next;
};

TEST_F(HelpWindowTest, ButtonsFollowThePage)
{
    // Previous shows only past page 0 and next only before the last page. mSinglePage hides
    // previous even on a middle page, and page 7 of 3 is held on the last.
    const HelpWindowButtonsCase cases[] = {
        {"one page: none", 1, 0, false, false, false},
        {"page 0 of 3: next only", 3, 0, false, false, true},
        {"page 1 of 3: both", 3, 1, false, true, true},
        {"page 2 of 3: previous only", 3, 2, false, true, false},
        {"single page hides previous", 3, 1, true, false, true},
        {"shown past the end stays on the last", 3, 7, false, true, false},
    };
    for (const HelpWindowButtonsCase& c : cases)
    {
        Pages(c.pages);
        THelpWindow window(nullptr);
        window.mSinglePage = c.singlePage;
        window.ShowPage(c.shownPage);
        ASSERT_TRUE(window.mPrevButton && window.mNextButton);
        EXPECT_EQ(window.mPrevButton->mVisible, c.prev) << c.name;
        EXPECT_EQ(window.mNextButton->mVisible, c.next) << c.name;
    }
}

TEST_F(HelpWindowTest, ButtonsPageAndCloseAndOnlyCloseCloses)
{
    Pages(3);
    THelpWindow window(nullptr);
    // Next (3) and previous (1) page the book without closing. An unknown id (99) does nothing,
    // and only close (2) flies the window out.
    window.OnButtonClick(-1, nullptr, 3, nullptr);
    EXPECT_EQ(window.mBook.mCurrentPage, 1);
    EXPECT_NE(window.GetFlightState(), kFlyingOut);
    window.OnButtonClick(-1, nullptr, 1, nullptr);
    EXPECT_EQ(window.mBook.mCurrentPage, 0);
    EXPECT_FALSE(window.mPrevButton->mVisible);
    window.OnButtonClick(-1, nullptr, 99, nullptr);
    EXPECT_NE(window.GetFlightState(), kFlyingOut);
    window.OnButtonClick(-1, nullptr, 2, nullptr);
    EXPECT_EQ(window.GetFlightState(), kFlyingOut);
}

TEST_F(HelpWindowTest, ADescriptionWithoutButtonsStillOpens)
{
    WriteFile("assets/ui/help.xml", R"(<ui><object name="window" type="flywindow" x="32" y="32" time="0"
        stay="-1"/></ui>)");
    Pages(2);
    THelpWindow window(nullptr);
    // With no buttons in the layout the button pointers stay null. Showing a page, the prev id,
    // updating and drawing must all still work, and the click on prev still pages the book.
    EXPECT_EQ(window.mPrevButton, nullptr);
    window.ShowPage(1);
    window.OnButtonClick(-1, nullptr, 1, nullptr);
    EXPECT_EQ(window.mBook.mCurrentPage, 0);
    window.Update(0.016f);
    window.Draw();
}

} // namespace
