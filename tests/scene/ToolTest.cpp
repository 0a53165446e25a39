// Tools and the tool list: the description's name rules, completeness, the
// part images and points (also out of range), power, the saved record, the
// list's duplicates and lookup, and effects owned by the tool that took them.
#include "app/BaseBuffer.h"
#include "graphics/DrawObject.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Parses the XML, expecting success, and loads a tool from its root element; the caller owns the
// returned tool.
std::unique_ptr<TTool> ToolFrom(const char* xml)
{
    TXmlDocument doc;
    EXPECT_EQ(doc.Parse(xml), tinyxml2::XML_SUCCESS);
    auto tool = std::make_unique<TTool>();
    tool->LoadDescription(doc.RootElement());
    return tool;
}

} // namespace

TEST(Tool, FolderAndImageNameRules)
{
    struct Case
    {
        // window is the expected mWindowImageName; inventory and fly are the expected name lists,
        // in order.
        const char* xml;
        const char* window;
        std::vector<std::string> inventory;
        std::vector<std::string> fly;
    };
    // With no folder the window name falls back to /wnd and one empty inventory name is kept; a
    // folder gives textures/tools/<folder>/wnd and .../inv; a name starting with / is appended to
    // the folder path; blank list entries are dropped and spaces trimmed; a name starting with
    // tools/ gets textures/ in front; any other name stays as written; a child tool's inventory
    // and fly images follow the tool's own.
    const Case cases[] = {
        {R"(<tool id="a"/>)", "/wnd", {""}, {}},
        {R"(<tool id="a" folder="lamp"/>)", "textures/tools/lamp/wnd", {"textures/tools/lamp/inv"}, {}},
        {R"(<tool id="a" folder="lamp" img="/big" imginv="/i1, ,/i2" imgfly="/f"/>)",
         "textures/tools/lamp/big",
         {"textures/tools/lamp/i1", "textures/tools/lamp/i2"},
         {"textures/tools/lamp/f"}},
        {R"(<tool id="a" img="w" imginv="x" imgfly="tools/f"/>)", "w", {"x"}, {"textures/tools/f"}},
        {R"(<tool id="a" folder="lamp"><tool id="p" imginv="tools/p_inv" imgfly="tools/p_fly"/></tool>)",
         "textures/tools/lamp/wnd",
         {"textures/tools/lamp/inv", "textures/tools/p_inv"},
         {"textures/tools/p_fly"}},
    };
    for (const Case& c : cases)
    {
        auto tool = ToolFrom(c.xml);
        EXPECT_EQ(tool->mWindowImageName, c.window) << c.xml;
        EXPECT_EQ(tool->mInventoryImageNames, c.inventory) << c.xml;
        EXPECT_EQ(tool->mFlyImageNames, c.fly) << c.xml;
        // One loaded image per name, so the image lists index the same way as the name lists.
        EXPECT_EQ(tool->mInventoryImages.size(), c.inventory.size());
        EXPECT_EQ(tool->mFlyImages.size(), c.fly.size());
    }
}

TEST(Tool, DefaultsPartsAndSubParts)
{
    auto tool = ToolFrom(R"(<tool id="lamp" folder="lamp" subtools="a,x,y; b,only; c,x2,y2" tool="door, gate">
                              <tool id="wick" img="tools/wick" param2="p" hx="3" hy="4" handx="5" handy="6"/>
                            </tool>)");
    // Attributes that are left out give one use, one part needed and full power.
    EXPECT_EQ(tool->mMaxUses, 1);
    EXPECT_EQ(tool->mPartsNeeded, 1);
    // ClampY lifts values below -10000 to -10000 and passes the others through.
    EXPECT_EQ(tool->ClampY(-20000), -10000);
    EXPECT_EQ(tool->ClampY(5), 5);
    EXPECT_FLOAT_EQ(tool->mPower.mCurrent, 1.0f);
    ASSERT_EQ(tool->mParts.size(), 1u);
    // A nested tool element becomes a part; its tools/ image gets the textures/ prefix, and param2
    // is the second entry of mParams.
    EXPECT_EQ(tool->mParts[0]->mImageName, "textures/tools/wick");
    EXPECT_EQ(tool->mParts[0]->mParams[1], "p");
    EXPECT_EQ(tool->GetCurrentPartName(), "wick");
    tool->mReserved = true;
    // While the tool is reserved, the current part name is the tool's own id instead of the
    // part's.
    EXPECT_EQ(tool->GetCurrentPartName(), "lamp");
    tool->mReserved = false;
    // subtools holds groups of name, first image and second image separated by semicolons; the
    // two-field group b,only yields no sub-part, leaving two.
    ASSERT_EQ(tool->mSubParts.size(), 2u);
    EXPECT_EQ(tool->mSubParts[1]->mName, "c");
    // A sub-part's second image is the folder path joined directly to its field, with no slash in
    // between.
    EXPECT_EQ(tool->mSubParts[0]->mSecondImage.mImageName, "textures/tools/lamp" "y");
    EXPECT_EQ(tool->mConnectedTools, (std::vector<std::string>{"door", "gate"}));
    // Names in the connected list are trimmed, and each gets one flag, all starting false.
    EXPECT_EQ(tool->mConnectedFlags, (std::vector<bool>{false, false}));
    // The tool's own point is at index 0 and the part's, from its hx/hy and handx/handy, at index
    // 1.
    ASSERT_EQ(tool->mHotSpots.size(), 2u);
    EXPECT_EQ(tool->mHotSpots[1].x, 3);
    EXPECT_EQ(tool->mHandPoints[1].y, 6);
}

TEST(Tool, Completeness)
{
    auto counted = ToolFrom(R"(<tool id="a" parts="3"/>)");
    counted->mPartsCollected = 2;
    // With two of three parts it is not complete, but one more part would complete it.
    EXPECT_FALSE(counted->IsCompleted());
    EXPECT_TRUE(counted->IsCompletedByNextPart());
    counted->mPartsCollected = 0;
    counted->mRoomTool = true;
    // A room tool counts as complete whatever its part count.
    EXPECT_TRUE(counted->IsCompleted());
    EXPECT_TRUE(counted->IsCompletedByNextPart());

    auto subs = ToolFrom(R"(<tool id="b" parts="1" subtools="x,i,j; y,k,l"/>)");
    // AddPart raises the count even for a name that no sub-part has.
    subs->AddPart("nobody");
    EXPECT_EQ(subs->mPartsCollected, 1);
    EXPECT_FALSE(subs->IsCompleted());
    // With sub-parts, completion waits until each sub-part is collected, so the count alone, 1 of
    // 1, is not enough.
    EXPECT_FALSE(subs->IsCompletedByNextPart());
    subs->AddPart("x");
    subs->AddPart("y");
    EXPECT_TRUE(subs->IsCompleted());
    // Removing a sub-part uncollects it but leaves the count at 3 (nobody, x, y).
    subs->RemovePart("y");
    EXPECT_FALSE(subs->IsCompleted());
    EXPECT_EQ(subs->mPartsCollected, 3);
    subs->Complete();
    EXPECT_EQ(subs->mPartsCollected, 1);
}

TEST(Tool, PartImagesAndPointsStayInsideTheirLists)
{
    auto tool = ToolFrom(R"(<tool id="a" imginv="i1,i2,i3"/>)");
    StaticImage* first = &tool->mInventoryImages[0];
    EXPECT_EQ(tool->GetPartImage(""), first);
    tool->mPartsCollected = 2;
    // The image for a count n is entry n - 1; at 2 that is the second image.
    EXPECT_EQ(tool->GetPartImage(""), &tool->mInventoryImages[1]);
    tool->mPartsCollected = 5;
    // A count with no matching entry (0, or 5 with three images) falls back to the first image.
    EXPECT_EQ(tool->GetPartImage(""), first);
    EXPECT_EQ(tool->GetCurrentImage(), first);

    // Drawn by collected count: no sub-part before the first part or past
    // the last one; the inventory image stands in.
    auto drawn = ToolFrom(R"(<tool id="b" imginv="i" subpurtsdraw="1" subtools="x,a,b; y,c,d"/>)");
    EXPECT_EQ(drawn->GetPartImage(""), &drawn->mInventoryImages[0]);
    drawn->AddPart("x");
    // When sub-parts are drawn by count, one collected part selects the first sub-part's second
    // image.
    EXPECT_EQ(drawn->GetPartImage(""), &drawn->mSubParts[0]->mSecondImage);
    drawn->AddPart("y");
    drawn->AddPart("extra");
    // Three added parts exceed the two sub-parts, so the inventory image is used again.
    EXPECT_EQ(drawn->GetPartImage(""), &drawn->mInventoryImages[0]);

    auto named = ToolFrom(R"(<tool id="c" imginv="i" subtools="x,a,b; y,c,d"/>)");
    // A named part picks that sub-part's second image; an unknown name gets the inventory image.
    EXPECT_EQ(named->GetPartImage("y"), &named->mSubParts[1]->mSecondImage);
    EXPECT_EQ(named->GetPartImage("z"), &named->mInventoryImages[0]);

    // Three fly images but only the tool's own points: the last fly index
    // must not read past the two point lists.
    auto fly = ToolFrom(R"(<tool id="d" imgfly="f1,f2,f3" hx="1" hy="2" handx="7" handy="8"/>)");
    fly->mAppearanceIndex = 9;
    // With index 9 past every list, the hot spot and hand point fall back to the tool's own entry
    // and the image falls back to the first inventory image.
    EXPECT_EQ(fly->GetCurrentHotSpot().x, 1);
    EXPECT_EQ(fly->GetCurrentHandPoint().y, 8);
    EXPECT_EQ(fly->GetCurrentImage(), &fly->mInventoryImages[0]);
    fly->mAppearanceIndex = 2;
    // Within range, the appearance index picks the fly image directly.
    EXPECT_EQ(fly->GetCurrentImage(), &fly->mFlyImages[2]);
}

TEST(Tool, StartPower)
{
    // A negative powertime is taken by its size, so the duration reads 2.
    auto tool = ToolFrom(R"(<tool id="a" powertime="-2"/>)");
    tool->StartPower(0.5f);
    EXPECT_FLOAT_EQ(tool->mPower.mCurrent, 0.5f);
    EXPECT_FLOAT_EQ(tool->mPower.mTo, 0.0f);
    EXPECT_FLOAT_EQ(tool->mPower.mDuration, 2.0f);
    EXPECT_FALSE(tool->mPower.mFinished);
    // Half of the 2-second duration passes, so power falls linearly from 0.5 toward 0 and reads
    // 0.25.
    tool->Update(1.0f);
    EXPECT_NEAR(tool->mPower.mCurrent, 0.25f, 1e-5f);

    tool->StartPower(0.0f);
    // Starting at zero finishes at once.
    EXPECT_TRUE(tool->mPower.mFinished);
    tool->StartPower(-1.0f);
    // A negative start begins at 0 and runs toward that value as its target, unfinished.
    EXPECT_FLOAT_EQ(tool->mPower.mCurrent, 0.0f);
    EXPECT_FLOAT_EQ(tool->mPower.mTo, -1.0f);
    EXPECT_FALSE(tool->mPower.mFinished);
    tool->Release();
    // Release puts the power at 0 and ends it.
    EXPECT_FLOAT_EQ(tool->mPower.mCurrent, 0.0f);
    EXPECT_TRUE(tool->mPower.mFinished);
}

TEST(Tool, SavedRecordBytesAndRoundTrip)
{
    auto tool = ToolFrom(R"(<tool id="lamp" maxclicks="3" subtools="x,a,b; y,c,d"/>)");
    tool->mReserved = true;
    tool->mPartsCollected = 258;
    tool->mCounter1 = -1;
    tool->mCounter2 = 7;
    tool->mSubParts[1]->mCollected = true;
    // One reserved byte, then five little-endian 32-bit fields (current part, parts collected, max
    // uses, two counters), then one byte per sub-part; 258 is 0x0102, hence 2, 1.
    TBaseBuffer buffer;
    tool->SaveState(buffer);
    const std::vector<uint8_t> expected = {
        1,                                  // reserved
        0, 0, 0, 0,                         // current part
        2, 1, 0, 0,                         // parts collected
        3, 0, 0, 0,                         // max uses
        0xff, 0xff, 0xff, 0xff,             // counter 1
        7, 0, 0, 0,                         // counter 2
        0, 1,                               // sub-parts
    };
    EXPECT_EQ(buffer.mData, expected);

    // The loading tool has no maxclicks, so the 3 it reads proves that max uses comes from the
    // record.
    auto back = ToolFrom(R"(<tool id="lamp" subtools="x,a,b; y,c,d"/>)");
    buffer.mData[0] = 5;  // any non-zero byte reads as true
    back->LoadState(buffer);
    EXPECT_TRUE(back->mReserved);
    EXPECT_EQ(back->mPartsCollected, 258);
    EXPECT_EQ(back->mMaxUses, 3);
    EXPECT_EQ(back->mCounter1, -1);
    EXPECT_EQ(back->mCounter2, 7);
    EXPECT_FALSE(back->mSubParts[0]->mCollected);
    EXPECT_TRUE(back->mSubParts[1]->mCollected);
    EXPECT_TRUE(buffer.ReadAllExactly());
}

// Saved parts counts at the ends of int: none below zero, and the largest
// neither completes backwards nor wraps when one more part comes.
TEST(Tool, SavedPartsCountsAtTheEndsOfInt)
{
    // The largest int, the least int and -1 are written straight into the parts-collected field at
    // offsets 5 to 8.
    for (uint32_t saved : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(saved);
        auto source = ToolFrom(R"(<tool id="lamp" parts="3" imginv="i1,i2"/>)");
        TBaseBuffer buffer;
        source->SaveState(buffer);
        for (int i = 0; i < 4; ++i)
            buffer.mData[5 + size_t(i)] = uint8_t(saved >> (8 * i));
        auto tool = ToolFrom(R"(<tool id="lamp" parts="3" imginv="i1,i2"/>)");
        tool->LoadState(buffer);
        const bool largest = saved == 0x7FFFFFFFu;
        // A negative saved count loads as 0, and the largest stays as it is.
        EXPECT_EQ(tool->mPartsCollected, largest ? INT32_MAX : 0);
        // At the largest count, one more part reports completion rather than wrapping negative.
        EXPECT_EQ(tool->IsCompletedByNextPart(), largest);
        EXPECT_EQ(tool->GetPartImage(""), &tool->mInventoryImages[0]);
        tool->AddPart("");
        // AddPart stops at INT32_MAX instead of wrapping.
        EXPECT_EQ(tool->mPartsCollected, largest ? INT32_MAX : 1);
        EXPECT_EQ(tool->GetPartImage(""), &tool->mInventoryImages[0]);
        tool->AddPart("");
        // From 0, two parts give count 2 and the second image; at the largest count the index
        // stays out of range and the first image is kept.
        EXPECT_EQ(tool->GetPartImage(""), &tool->mInventoryImages[largest ? 0 : 1]);
    }
}

TEST(ToolList, LoadDropsDuplicatesAndFindsExactIds)
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(R"(<room><tools>
                             <tool id="Lamp" parts="2"/>
                             <tool id="key" type="ghostcatcher"/>
                             <tool id="Lamp" parts="9"/>
                           </tools></room>)"),
              tinyxml2::XML_SUCCESS);
    TToolList list;
    // true marks each tool as a room tool and gives it the room name passed here.
    list.Load(doc.RootElement(), true, "hall.shed");
    // The second Lamp is dropped, so the first one, with two parts, is kept.
    ASSERT_EQ(list.mTools.size(), 2u);
    EXPECT_EQ(list.FindTool("Lamp")->mPartsNeeded, 2);
    // Lookup is case-sensitive.
    EXPECT_EQ(list.FindTool("lamp"), nullptr);
    EXPECT_EQ(list.FindTool("key")->GetKind(), 0);
    EXPECT_TRUE(list.FindTool("key")->mRoomTool);
    EXPECT_EQ(list.FindTool("key")->mRoomName, "hall.shed");

    TToolList global;
    global.Load(doc.RootElement(), false, "");
    EXPECT_FALSE(global.FindTool("Lamp")->mRoomTool);

    TXmlDocument none;
    ASSERT_EQ(none.Parse("<room/>"), tinyxml2::XML_SUCCESS);
    global.Load(none.RootElement(), false, "");
    // A document with no tools element leaves the loaded tools in place.
    EXPECT_EQ(global.mTools.size(), 2u);
}

namespace {

// Number of CountedEffect objects alive, so the test can see effects being made and destroyed.
int gLiveEffects = 0;

class CountedEffect : public DrawObject
{
public:
    CountedEffect() { ++gLiveEffects; }
    ~CountedEffect() override { --gLiveEffects; }
};

} // namespace

TEST(ToolList, EachToolOwnsTheEffectItTook)
{
    // From here, the name spark makes a CountedEffect.
    TEffectRegistry::Register("spark", [] { return std::make_unique<CountedEffect>(); });
    {
        auto a = ToolFrom(R"(<tool id="a" effect="spark" effectapply="spark"/>)");
        auto b = ToolFrom(R"(<tool id="b" effect="spark" effectapply="unknown"/>)");
        a->Take();
        b->Take();
        a->Apply(0, 0, 0);
        b->Apply(0, 0, 0);
        // Three effects are alive: a's take and apply effects and b's take effect; b's unknown
        // apply name made none.
        EXPECT_EQ(gLiveEffects, 3);
        EXPECT_EQ(a->mUseState, 0);
        EXPECT_EQ(b->mApplyEffect, nullptr);
        a->StopEffects();
        // StopEffects destroys both of a's effects, leaving only b's.
        EXPECT_EQ(gLiveEffects, 1);
    }
    // Destroying the tools at the end of the scope destroys the remaining effect.
    EXPECT_EQ(gLiveEffects, 0);
    TEffectRegistry::Clear();
    auto c = ToolFrom(R"(<tool id="c" effect="spark"/>)");
    c->Take();
    // With no maker registered, the take makes no effect and the use state reads 2.
    EXPECT_EQ(c->mUseState, 2);
    EXPECT_EQ(c->mTakeEffect, nullptr);
}

// The global tool list and the effect registry are released at their
// shut-down step, taking their tools and makers with them, and are made
// again empty on the next use.
TEST(ToolList, TheGlobalListAndTheEffectRegistryGoAtTheirShutDownStep)
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(R"(<room><tools><tool id="lamp"/><tool id="key"/></tools></room>)"), tinyxml2::XML_SUCCESS);
    TToolList::Global().Load(doc.RootElement(), false, "");
    ASSERT_NE(TToolList::Global().FindTool("lamp"), nullptr);
    // DestroyGlobal releases the tools; Global() afterwards gives an empty list, and a second
    // DestroyGlobal is accepted.
    TToolList::DestroyGlobal();
    EXPECT_TRUE(TToolList::Global().mTools.empty());
    TToolList::DestroyGlobal();

    auto held = std::make_shared<int>(7);
    TEffectRegistry::Register("held", [held] { return std::make_unique<CountedEffect>(); });
    // The registered lambda holds one copy of held, so the count is 2 until Destroy releases the
    // maker.
    EXPECT_EQ(held.use_count(), 2);
    TEffectRegistry::Destroy();
    EXPECT_EQ(held.use_count(), 1);
    // After Destroy the registry knows no name, so Make gives null.
    EXPECT_EQ(TEffectRegistry::Make("held"), nullptr);
    TEffectRegistry::Destroy();
}

TEST(ToolContent, TheBundledToolsLoadCompleteWithEveryPicture)
{
    TXmlDocument doc;
    // Reads the game's own tool and sound files from the source tree rather than from a test
    // folder.
    const std::string assets = std::string(ORV_SOURCE_DIR) + "/assets/";
    ASSERT_EQ(doc.LoadFile((assets + "scenes/tools.xml").c_str()), tinyxml2::XML_SUCCESS);
    TToolList list;
    list.Load(doc.RootElement(), false, "");
    ASSERT_FALSE(list.mTools.empty());
    TXmlDocument sounds;
    ASSERT_EQ(sounds.LoadFile((assets + "sounds.xml").c_str()), tinyxml2::XML_SUCCESS);
    // Linear search of the sound file's top-level elements for a matching id attribute.
    auto hasSound = [&](const std::string& id) {
        for (const TXmlElement* e = sounds.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
            if (XmlGetString(e, "id", "") == id)
                return true;
        return false;
    };
    for (const char* id : {"drop_tool", "need_tool", "ho_item_found"})
        EXPECT_TRUE(hasSound(id)) << id;
    for (const auto& tool : list.mTools)
    {
        for (const std::string* id : {&tool->mTakeSound, &tool->mApplySound})
            EXPECT_TRUE(id->empty() || hasSound(*id)) << tool->mId << ": " << *id;
        std::vector<std::string> names = tool->mInventoryImageNames;
        names.insert(names.end(), tool->mFlyImageNames.begin(), tool->mFlyImageNames.end());
        names.push_back(tool->mWindowImageName);
        for (const auto& part : tool->mParts)
            names.push_back(part->mImageName);
        for (const auto& sub : tool->mSubParts)
        {
            names.push_back(sub->mFirstImage.mImageName);
            names.push_back(sub->mSecondImage.mImageName);
        }
        for (const std::string& name : names)
        {
            // Each image name must match a .png under assets.
            FILE* file = std::fopen((assets + name + ".png").c_str(), "rb");
            EXPECT_NE(file, nullptr) << tool->mId << ": " << name;
            if (file)
                std::fclose(file);
        }
        EXPECT_FALSE(tool->mParts.empty());
        EXPECT_FALSE(tool->mSubParts.empty());
        EXPECT_FALSE(tool->IsCompleted());
        // Adding every sub-part by name must complete each bundled tool.
        for (const auto& sub : tool->mSubParts)
            tool->AddPart(sub->mName);
        EXPECT_TRUE(tool->IsCompleted()) << tool->mId;
    }
}
