// The scales and the coupled weights. Scales: the beam's target and swing
// time for a table of loads, weights put on plates by tools (capacity, the
// stage counted all the same, their places on the plate), completion only at
// rest, the balance message, and what a system without plates or with
// degenerate ranges does. Coupled weights: the pendulum walk, one-way
// coupling, a gliding weight, and the parent's completion.
#include "support/kinds/KindsHarness.h"

#include "kinds/ConjunctWeightObjects.h"
#include "kinds/WeightObjects.h"
#include "rooms/Pocket.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kScalesDegree = 0.017453292f;

int ScalesCalls(const std::vector<std::string>& lines, const std::string& part)
{
    return int(CountOccurrences(JoinLines(lines), part));
}

std::string Weight(const std::string& id, int value, int size = 10)
{
    return "<object id=\"" + id + "\" x=\"0\" y=\"300\" w=\"" + std::to_string(size) + "\" h=\"" +
           std::to_string(size) + "\" tag=\"" + std::to_string(value) + "\" checkonlybounds=\"1\"/>";
}

// A system at (100, 50) with arms of 50: the right plate hangs at (150, 50),
// the left at (50, 50); each plate is 40 x 10 and carries weights on y 10.
std::string Scales(const std::string& keys, const std::string& leftWeights = "", const std::string& rightWeights = "",
                   const std::string& tools = "w1,w1b,w5,w5b,w7,w12")
{
    const std::string plate = "w=\"40\" h=\"10\" checkonlybounds=\"1\" maxclickstool=\"99\" platex=\"0\" "
                              "platey=\"10\" platew=\"40\" tool=\"" + tools + "\"";
    return "<object type=\"weight_system\" id=\"scales\" x=\"100\" y=\"50\" sholder=\"50\" soundtool=\"drop\" " + keys +
           ">"
           "<object type=\"weight_part\" id=\"left\" x=\"50\" y=\"50\" " +
           plate + ">" + leftWeights + "</object><object type=\"weight_part\" id=\"right\" x=\"150\" y=\"50\" " + plate +
           ">" + rightWeights + "</object></object>";
}

const bool kScalesRows = AddDegenerateRows({
    {"scales without plates", R"(<object type="weight_system" id="bare" completevalue="3"/>)", "",
     [](KindsTest&, TRoom& room) {
         auto* scales = dynamic_cast<TWeightSystemObject*>(room.FindObject("bare"));
         ASSERT_NE(scales, nullptr);
         EXPECT_FALSE(scales->IsSolved());
         EXPECT_FLOAT_EQ(scales->mBeam.mCurrent, 0.0f);
         const TObjectBounds bounds = scales->GetBounds();
         EXPECT_EQ(bounds.w, 0.0f);
     }},
    {"scales with no angle and no difference range",
     R"(<object type="weight_system" id="flat" maxangle="0" maxweightdif="0"><object type="weight_part" id="left" w="5" h="5"><object id="a" tag="3" w="2" h="2"/></object><object type="weight_part" id="right" w="5" h="5"><object id="b" tag="1" w="2" h="2"/></object></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* scales = dynamic_cast<TWeightSystemObject*>(room.FindObject("flat"));
         ASSERT_NE(scales, nullptr);
         EXPECT_TRUE(std::isfinite(scales->mBeam.mCurrent));
         EXPECT_FALSE(scales->mBeam.mRunning);
     }},
    {"a plate at the ends of int",
     R"(<object type="weight_system" id="edge"><object type="weight_part" id="left" w="5" h="5" platey="-2147483648" platex="2147483647" platew="2147483647"><object id="a" tag="3" w="2" h="10"/></object><object type="weight_part" id="right" w="5" h="5"/></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* plate = dynamic_cast<TWeightPartObject*>(room.FindObject("left"));
         ASSERT_NE(plate, nullptr);
         plate->LayoutWeights();
         ASSERT_EQ(plate->mChildren.size(), 1u);
         EXPECT_EQ(plate->mChildren[0]->mDesignY, INT32_MIN);
         EXPECT_EQ(plate->mChildren[0]->mDesignX, INT32_MAX);
     }},
    {"coupled weights on one position", R"(<object type="conjunct_weight" id="one" ppos="5,5" cpos="4" w="4" h="4"/>)",
     "conjunct_weight \"one\": cpos 4 is outside its 1 positions, 0 is used",
     [](KindsTest&, TRoom& room) {
         auto* weight = dynamic_cast<TConjunctWeightObject*>(room.FindObject("one"));
         ASSERT_NE(weight, nullptr);
         EXPECT_EQ(weight->GetIndex(), 0);
         weight->Step();
         EXPECT_FALSE(weight->IsGliding());
     }},
});

class ScalesKinds : public KindsTest
{
protected:
    TWeightSystemObject* ShowScales(const std::string& keys, const std::string& left, const std::string& right,
                                    const std::string& loose = "")
    {
        TRoom& room = LoadRoom(Scales(keys, left, right) + loose);
        mRoom = &room;
        auto* scales = FindAs<TWeightSystemObject>(room, "scales");
        if (!scales)
            return nullptr;
        scales->SetListener(&mListener);
        ShowRoom(room);
        scales->LoadTextures();
        return scales;
    }
    // A whole room file with the scales in it, shown and stepped once.
    TWeightSystemObject* ShowRoomScales(const std::string& file)
    {
        TRoom& room = LoadRoom(file);
        mRoom = &room;
        auto* scales = FindAs<TWeightSystemObject>(room, "scales");
        if (!scales)
            return nullptr;
        scales->SetListener(&mListener);
        ShowRoom(room);
        scales->LoadTextures();
        Step(room, 1);
        return scales;
    }
    // A whole tool, as the inventory hands it out.
    TTool* WeightTool(const std::string& id)
    {
        TTool* tool = HoldTool(id);
        tool->mPartsCollected = tool->mPartsNeeded;
        return tool;
    }
    // The record loaded into a fresh room read from the same file, which
    // must read it without a log line and save the same bytes back; then
    // shown with its scales. Null when the load or the scales fail.
    TWeightSystemObject* ReloadScales(const std::string& file, const std::vector<uint8_t>& saved, TRoom*& again)
    {
        again = &LoadRoom(file, "again.xml");
        const size_t mark = LogMark();
        if (!LoadRoomBytes(*again, saved))
            return nullptr;
        EXPECT_EQ(LogSince(mark), "");
        EXPECT_EQ(SaveRoomBytes(*again), saved) << "saved again, the same record";
        auto* loaded = FindAs<TWeightSystemObject>(*again, "scales");
        if (!loaded)
            return nullptr;
        loaded->SetListener(&mListener);
        ShowRoom(*again);
        loaded->LoadTextures();
        return loaded->mLeft && loaded->mRight ? loaded : nullptr;
    }
    // After a load: the beam comes back to where it stood, and the loose
    // weight "wc" on the right plate then reaches the total.
    void ExpectTheSameTiltThenTheTotalWithWc(TRoom& room, TWeightSystemObject& scales, float tilt, const char* sum)
    {
        Run(room, 1.5f);
        EXPECT_NEAR(scales.mBeam.mCurrent, tilt, 1e-4f);
        EXPECT_FALSE(scales.IsSolved());
        EXPECT_TRUE(Press(scales, int(scales.mRight->GetX()) + 5, int(scales.mRight->GetY()) + 5, WeightTool("wc")));
        Run(room, 2.0f);
        EXPECT_TRUE(scales.IsSolved()) << sum << " reaches the total";
    }
    TRoom* mRoom = nullptr;
};

TEST_F(ScalesKinds, TheBeamTiltsTowardTheHeavierSideByTheTable)
{
    struct Row
    {
        int left;
        int right;
        float degrees;
        float seconds;
    };
    // maxangle 30, maxweightdif 10.
    const Row rows[] = {
        {12, 1, -30.0f, 1.0f}, {1, 12, 30.0f, 1.0f}, {5, 5, 0.0f, 0.0f},
        {0, 5, 30.0f, 0.3f},   {7, 0, -30.0f, 0.3f}, {7, 5, -6.0f, 0.2f},
    };
    for (const Row& row : rows)
    {
        const std::string left = row.left ? Weight("l", row.left) : "";
        const std::string right = row.right ? Weight("r", row.right) : "";
        auto* scales = ShowScales("maxangle=\"30\" maxweightdif=\"10\"", left, right);
        ASSERT_NE(scales, nullptr);
        EXPECT_NEAR(scales->mBeam.mTo, row.degrees * kScalesDegree, 1e-4) << row.left << " " << row.right;
        EXPECT_NEAR(scales->mBeam.mDuration, row.seconds, 1e-4) << row.left << " " << row.right;
        Run(*mRoom, row.seconds + 0.05f);
        EXPECT_NEAR(scales->mAngle, row.degrees * kScalesDegree, 1e-4);
        // The plates hang from the ends of the turned beam.
        const float a = scales->mAngle;
        EXPECT_NEAR(scales->mRight->mStartX, 100.0f + 50.0f * std::cos(a), 1e-3);
        EXPECT_NEAR(scales->mLeft->mStartY, 50.0f - 50.0f * std::sin(a), 1e-3);
        mRooms.clear();
    }
}

TEST_F(ScalesKinds, NoRangesGiveFullTiltBySignOrTheBeamSetAtOnce)
{
    auto* noRange = ShowScales("maxangle=\"30\" maxweightdif=\"0\"", Weight("l", 3), Weight("r", 1));
    ASSERT_NE(noRange, nullptr);
    EXPECT_NEAR(noRange->mBeam.mTo, -30.0f * kScalesDegree, 1e-4);
    EXPECT_TRUE(std::isfinite(noRange->mBeam.mDuration));
    auto* noAngle = ShowScales("maxangle=\"0\" maxweightdif=\"10\"", Weight("l", 3), Weight("r", 1));
    ASSERT_NE(noAngle, nullptr);
    EXPECT_FALSE(noAngle->mBeam.mRunning);
    EXPECT_EQ(noAngle->mBeam.mCurrent, 0.0f);
}

TEST_F(ScalesKinds, AWeightGoesOnThePlateUnderThePointerUpToItsCapacity)
{
    auto* scales = ShowScales("maxangle=\"30\" maxweightdif=\"10\"", "", "",
                              Weight("w1", 1) + Weight("w5", 5) + Weight("w5b", 5) + Weight("w7", 7, 20));
    ASSERT_NE(scales, nullptr);
    mBus.Listen("WeightNeedBalance");
    Step(*mRoom, 1);
    auto* right = scales->mRight;
    ASSERT_NE(right, nullptr);
    const size_t before = mRoom->mObjects.size();
    mSounds.Clear();
    EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("w5")));
    EXPECT_EQ(mRoom->mObjects.size(), before - 1);
    ASSERT_EQ(right->mChildren.size(), 1u);
    EXPECT_EQ(mSounds.Played("drop"), 1) << JoinLines(mSounds.mCalls);
    EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("w1")));
    Step(*mRoom, 1);
    EXPECT_EQ(mBus.mDelivered.size(), 1u);
    // Two weights of 10 side by side, centred in 40, standing on y 10.
    EXPECT_FLOAT_EQ(right->mChildren[0]->mStartX, right->GetX() + 10.0f);
    EXPECT_FLOAT_EQ(right->mChildren[1]->mStartX, right->GetX() + 20.0f);
    EXPECT_FLOAT_EQ(right->mChildren[1]->mStartY, right->GetY());
    // A third is refused, though the plate's tool stage counts it.
    const int32_t stage = right->mToolStage;
    EXPECT_FALSE(Press(*scales, 160, 55, WeightTool("w7")));
    EXPECT_EQ(right->mChildren.size(), 2u);
    EXPECT_EQ(right->mToolStage, stage + 1);
    EXPECT_NE(mRoom->FindObject("w7"), nullptr);
}

TEST_F(ScalesKinds, ASavedRoomWithWeightsOnThePlatesLoadsBackIntoTheRoomReadFromItsFile)
{
    // One weight from the room's own list, one from another object, and an
    // object after them whose state must come back on it.
    const std::string keys = "maxangle=\"30\" maxweightdif=\"10\"";
    const std::string loose = Weight("w5", 5) + "<object id=\"shelf\" w=\"50\" h=\"10\">" + Weight("w1", 1) +
                              "<object id=\"book\" w=\"5\" h=\"5\"/></object><object id=\"after\" w=\"5\" h=\"5\"/>";
    auto* scales = ShowScales(keys, "", "", loose);
    ASSERT_NE(scales, nullptr);
    Step(*mRoom, 1);
    EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("w5")));
    EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("w1")));
    ASSERT_EQ(scales->mRight->mChildren.size(), 1u);
    ASSERT_EQ(scales->mLeft->mChildren.size(), 1u);
    Find(*mRoom, "w5")->mDrawType = 5;
    Find(*mRoom, "w1")->mDrawType = 1;
    Find(*mRoom, "book")->mDrawType = 3;
    Find(*mRoom, "after")->mDrawType = 9;
    const std::vector<uint8_t> saved = SaveRoomBytes(*mRoom);

    TRoom& again = LoadRoom(Scales(keys, "", "") + loose, "again.xml");
    EXPECT_TRUE(LoadRoomBytes(again, saved)) << "the record does not fit the room read from its file";
    for (const auto& [name, drawType] : {std::pair<const char*, int>{"w5", 5}, {"w1", 1}, {"book", 3}, {"after", 9}})
        EXPECT_EQ(Find(again, name)->mDrawType, drawType) << name;
    // Saved again by the room that played, the record is the same.
    EXPECT_EQ(SaveRoomBytes(*mRoom), saved);
}

std::vector<std::string> ScalesNames(const std::vector<TObject*>& objects)
{
    std::vector<std::string> names;
    for (const TObject* object : objects)
        names.push_back(object->mName);
    return names;
}

// The record as saves before the weights' places were kept wrote it: all but
// the last nested block, the one that opens with FF FF 01 00.
std::vector<uint8_t> WithoutPlacesBlock(const std::vector<uint8_t>& record)
{
    for (size_t start = 0; start + 12 <= record.size(); ++start)
    {
        const uint32_t length = uint32_t(record[start]) | uint32_t(record[start + 1]) << 8 |
                                uint32_t(record[start + 2]) << 16 | uint32_t(record[start + 3]) << 24;
        if (start + 8 + length == record.size() && record[start + 4] == 0xFF && record[start + 5] == 0xFF &&
            record[start + 6] == 1 && record[start + 7] == 0)
            return std::vector<uint8_t>(record.begin(), record.begin() + long(start));
    }
    return {};
}

TEST_F(ScalesKinds, TheWeightsOnThePlatesComeBackAfterALoadAndTheTotalCanStillBeReached)
{
    // Complete at 7: 5 on the right and 1 on the left now, 1 more later.
    const std::string keys = R"(maxangle="30" maxweightdif="10" completevalue="7")";
    const std::string loose = Weight("w5", 5) + "<object id=\"shelf\" w=\"50\" h=\"10\">" + Weight("w1", 1) +
                              "</object>" + Weight("w1b", 1);
    auto* scales = ShowScales(keys, "", "", loose);
    ASSERT_NE(scales, nullptr);
    Step(*mRoom, 1);
    EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("w5")));
    EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("w1")));
    Run(*mRoom, 1.5f);
    ASSERT_FALSE(scales->IsSolved());
    const float tilt = scales->mBeam.mCurrent;
    EXPECT_NEAR(tilt, 12.0f * kScalesDegree, 1e-4f);
    Find(*mRoom, "w5")->mDrawType = 5;
    const std::vector<uint8_t> saved = SaveRoomBytes(*mRoom);

    TRoom& again = LoadRoom(Scales(keys, "", "") + loose, "again.xml");
    ASSERT_TRUE(LoadRoomBytes(again, saved));
    EXPECT_EQ(SaveRoomBytes(again), saved) << "saved again, the same record";
    auto* loaded = FindAs<TWeightSystemObject>(again, "scales");
    ASSERT_NE(loaded, nullptr);
    loaded->SetListener(&mListener);
    ShowRoom(again);
    loaded->LoadTextures();
    ASSERT_TRUE(loaded->mLeft && loaded->mRight);
    EXPECT_EQ(ScalesNames(loaded->mRight->mChildren), std::vector<std::string>{"w5"});
    EXPECT_EQ(ScalesNames(loaded->mLeft->mChildren), std::vector<std::string>{"w1"});
    EXPECT_TRUE(Find(again, "shelf")->mChildren.empty());
    EXPECT_EQ(std::count(again.mObjects.begin(), again.mObjects.end(), Find(again, "w5")), 0);
    EXPECT_EQ(Find(again, "w5")->mDrawType, 5);
    Run(again, 1.5f);
    EXPECT_NEAR(loaded->mBeam.mCurrent, tilt, 1e-4f);
    // Standing on their plates: one weight of 10 centred in 40.
    EXPECT_FLOAT_EQ(Find(again, "w5")->mStartX, loaded->mRight->GetX() + 15.0f);
    EXPECT_FLOAT_EQ(Find(again, "w1")->mStartY, loaded->mLeft->GetY());

    mListener.mCalls.clear();
    EXPECT_TRUE(Press(*loaded, int(loaded->mLeft->GetX()) + 5, int(loaded->mLeft->GetY()) + 5, WeightTool("w1b")));
    Run(again, 2.0f);
    EXPECT_TRUE(loaded->IsSolved()) << "1 + 1 + 5 reaches the total";

    // A record saved before the places were kept still loads: the weights
    // stand where the file put them, every state reaches its object.
    const std::vector<uint8_t> old = WithoutPlacesBlock(saved);
    ASSERT_FALSE(old.empty());
    TRoom& older = LoadRoom(Scales(keys, "", "") + loose, "older.xml");
    const size_t mark = LogMark();
    EXPECT_TRUE(LoadRoomBytes(older, old));
    EXPECT_EQ(LogSince(mark), "");
    EXPECT_EQ(ScalesNames(Find(older, "shelf")->mChildren), std::vector<std::string>{"w1"});
    EXPECT_EQ(std::count(older.mObjects.begin(), older.mObjects.end(), Find(older, "w5")), 1);
    EXPECT_TRUE(Find(older, "left")->mChildren.empty());
    EXPECT_EQ(Find(older, "w5")->mDrawType, 5);
}

// The room finds weights in its pockets too: a weight taken from a pocket
// leaves the pocket, so that the plate is its one owner.
TEST_F(ScalesKinds, AWeightFromAPocketLeavesThePocket)
{
    auto* scales = ShowRoomScales(R"(<room><Common name="kinds"/><Objects>)" + Scales("", "", "") +
                                  R"(</Objects><pockets><pocket name="box">)" + Weight("w5", 5) +
                                  R"(<object id="shelf" w="50" h="10">)" + Weight("w1", 1) +
                                  "</object></pocket></pockets></room>");
    ASSERT_NE(scales, nullptr);
    TRoom& room = *mRoom;
    EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("w5")));
    EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("w1")));
    TPocket* box = room.FindPocketByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ScalesNames(box->mObjects), std::vector<std::string>{"shelf"});
    EXPECT_TRUE(Find(room, "shelf")->mChildren.empty());
    EXPECT_EQ(ScalesNames(scales->mRight->mChildren), std::vector<std::string>{"w5"});
    EXPECT_EQ(ScalesNames(scales->mLeft->mChildren), std::vector<std::string>{"w1"});
    // Saved and loaded: the weights come back on the plates, out of the pocket.
    const std::vector<uint8_t> saved = SaveRoomBytes(room);
    TRoom& again = LoadRoom(R"(<room><Common name="kinds"/><Objects>)" + Scales("", "", "") +
                                R"(</Objects><pockets><pocket name="box">)" + Weight("w5", 5) +
                                R"(<object id="shelf" w="50" h="10">)" + Weight("w1", 1) +
                                "</object></pocket></pockets></room>",
                            "again.xml");
    const size_t mark = LogMark();
    EXPECT_TRUE(LoadRoomBytes(again, saved));
    EXPECT_EQ(LogSince(mark), "");
    EXPECT_EQ(ScalesNames(again.FindPocketByName("box")->mObjects), std::vector<std::string>{"shelf"});
    EXPECT_TRUE(Find(again, "shelf")->mChildren.empty());
    EXPECT_EQ(ScalesNames(Find(again, "right")->mChildren), std::vector<std::string>{"w5"});
    EXPECT_EQ(ScalesNames(Find(again, "left")->mChildren), std::vector<std::string>{"w1"});
    EXPECT_EQ(SaveRoomBytes(again), saved);
    // Each weight is deleted once, with the room.
    mRooms.clear();
}

// One weight from the room and one from a pocket on the same plate: both
// come back on it after a load, where the plate's stage counts them, so the
// total can still be reached.
TEST_F(ScalesKinds, WeightsFromTheRoomAndFromAPocketComeBackOnTheirPlateTogether)
{
    const std::string file = R"(<room><Common name="kinds"/><Objects>)" +
                             Scales(R"(completevalue="4")", "", "", "wa,wb,wc") + Weight("wa", 1) + Weight("wc", 1) +
                             R"(</Objects><pockets><pocket name="box">)" + Weight("wb", 2) +
                             "</pocket></pockets></room>";
    auto* scales = ShowRoomScales(file);
    ASSERT_NE(scales, nullptr);
    TRoom& room = *mRoom;
    const int32_t unused = scales->mLeft->mToolStage;
    EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("wa")));
    EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("wb")));
    ASSERT_EQ(ScalesNames(scales->mLeft->mChildren), (std::vector<std::string>{"wa", "wb"}));
    EXPECT_EQ(scales->mLeft->mToolStage, unused + 2);
    Run(room, 1.5f);
    const float tilt = scales->mBeam.mCurrent;
    const std::vector<uint8_t> saved = SaveRoomBytes(room);

    TRoom* reloaded = nullptr;
    auto* loaded = ReloadScales(file, saved, reloaded);
    ASSERT_NE(loaded, nullptr);
    TRoom& again = *reloaded;
    EXPECT_EQ(ScalesNames(loaded->mLeft->mChildren), (std::vector<std::string>{"wa", "wb"}));
    EXPECT_EQ(loaded->mLeft->mToolStage, unused + 2) << "the stage counts what stands on the plate";
    EXPECT_EQ(Find(again, "wb")->mParentObject, loaded->mLeft);
    EXPECT_TRUE(again.FindPocketByName("box")->mObjects.empty());
    EXPECT_EQ(std::count(again.mObjects.begin(), again.mObjects.end(), Find(again, "wa")), 0);
    ExpectTheSameTiltThenTheTotalWithWc(again, *loaded, tilt, "1 + 2 + 1");
    // Each weight is deleted once, with its room.
    mRooms.clear();
}

// A weight from a pocket moved on from one plate to the other leaves the
// first: it stands on one plate only, and the record says so.
TEST_F(ScalesKinds, AWeightFromAPocketMovedOnToTheOtherPlateLeavesTheFirst)
{
    const std::string file = R"(<room><Common name="kinds"/><Objects>)" + Scales("", "", "", "wb") +
                             R"(</Objects><pockets><pocket name="box">)" + Weight("wb", 2) +
                             "</pocket></pockets></room>";
    auto* scales = ShowRoomScales(file);
    ASSERT_NE(scales, nullptr);
    TRoom& room = *mRoom;
    EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("wb")));
    EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("wb")));
    EXPECT_TRUE(scales->mLeft->mChildren.empty());
    EXPECT_EQ(ScalesNames(scales->mRight->mChildren), std::vector<std::string>{"wb"});
    EXPECT_EQ(Find(room, "wb")->mParentObject, scales->mRight);

    TRoom& again = LoadRoom(file, "again.xml");
    const size_t mark = LogMark();
    ASSERT_TRUE(LoadRoomBytes(again, SaveRoomBytes(room)));
    EXPECT_EQ(LogSince(mark), "");
    EXPECT_TRUE(Find(again, "left")->mChildren.empty());
    EXPECT_EQ(ScalesNames(Find(again, "right")->mChildren), std::vector<std::string>{"wb"});
    // Each weight is deleted once, with its room.
    mRooms.clear();
}

// A weight with another inside it, both put on the plates (the inner one on
// the left, its holder on the right, in either order), from a pocket or from
// the room itself: after a load each stands on its plate alone, the plate's
// stage counts it, and the total can still be reached.
TEST_F(ScalesKinds, NestedWeightsComeBackOnTheirPlatesFromAPocketOrTheRoom)
{
    struct Row
    {
        const char* name;
        bool inPocket;
        bool innerFirst;
    };
    const Row rows[] = {
        {"from a pocket, the inner one first", true, true},
        {"from a pocket, its holder first", true, false},
        {"from the room, the inner one first", false, true},
        {"from the room, its holder first", false, false},
    };
    // wi (1) inside wo (2); wc (2) stays loose for later: 5 completes.
    const std::string pair = R"(<object id="wo" x="0" y="300" w="10" h="10" tag="2" checkonlybounds="1">)" +
                             Weight("wi", 1) + "</object>";
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string file = R"(<room><Common name="kinds"/><Objects>)" +
                                 Scales(R"(completevalue="5")", "", "", "wi,wo,wc") + (row.inPocket ? "" : pair) +
                                 Weight("wc", 2) + R"(</Objects><pockets><pocket name="box">)" +
                                 (row.inPocket ? pair : "") + "</pocket></pockets></room>";
        mRooms.clear();
        auto* scales = ShowRoomScales(file);
        ASSERT_NE(scales, nullptr);
        TRoom& room = *mRoom;
        const int32_t unused = scales->mLeft->mToolStage;
        if (row.innerFirst)
        {
            EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("wi")));
        }
        EXPECT_TRUE(Press(*scales, 160, 55, WeightTool("wo")));
        if (!row.innerFirst)
        {
            EXPECT_TRUE(Press(*scales, 60, 55, WeightTool("wi")));
        }
        ASSERT_EQ(ScalesNames(scales->mLeft->mChildren), std::vector<std::string>{"wi"});
        ASSERT_EQ(ScalesNames(scales->mRight->mChildren), std::vector<std::string>{"wo"});
        Run(room, 1.5f);
        const float tilt = scales->mBeam.mCurrent;
        const std::vector<uint8_t> saved = SaveRoomBytes(room);

        TRoom* reloaded = nullptr;
        auto* loaded = ReloadScales(file, saved, reloaded);
        ASSERT_NE(loaded, nullptr);
        TRoom& again = *reloaded;
        EXPECT_EQ(ScalesNames(loaded->mLeft->mChildren), std::vector<std::string>{"wi"});
        EXPECT_EQ(ScalesNames(loaded->mRight->mChildren), std::vector<std::string>{"wo"});
        EXPECT_TRUE(Find(again, "wo")->mChildren.empty());
        EXPECT_EQ(Find(again, "wi")->mParentObject, loaded->mLeft);
        EXPECT_EQ(Find(again, "wo")->mParentObject, loaded->mRight);
        EXPECT_TRUE(again.FindPocketByName("box")->mObjects.empty());
        EXPECT_EQ(ScalesNames(again.mObjects), (std::vector<std::string>{"scales", "wc"}));
        EXPECT_EQ(loaded->mLeft->mToolStage, unused + 1);
        EXPECT_EQ(loaded->mRight->mToolStage, unused + 1);
        ExpectTheSameTiltThenTheTotalWithWc(again, *loaded, tilt, "1 + 2 + 2");
    }
    // Each weight is deleted once, with its room.
    mRooms.clear();
}

TEST_F(ScalesKinds, AToolNamingNoMovableWeightMovesNothing)
{
    auto* scales = ShowScales("", "", "");
    ASSERT_NE(scales, nullptr);
    Step(*mRoom, 1);
    scales->mLeft->mTools.push_back("scales");
    scales->mLeft->mTools.push_back("ghost");
    EXPECT_FALSE(Press(*scales, 60, 55, WeightTool("ghost")));
    EXPECT_FALSE(Press(*scales, 60, 55, WeightTool("scales")));
    EXPECT_TRUE(scales->mLeft->mChildren.empty());
    EXPECT_EQ(mRoom->FindObject("scales"), scales);
}

TEST_F(ScalesKinds, ATotalOfTheCompleteValueCompletesOnceAtRestAndZeroNever)
{
    auto* scales = ShowScales("maxangle=\"30\" maxweightdif=\"10\" completevalue=\"7\"", "", Weight("r", 5),
                              Weight("w1", 1) + Weight("w1b", 1));
    ASSERT_NE(scales, nullptr);
    Run(*mRoom, 0.5f);
    mListener.mCalls.clear();
    mSounds.Clear();
    // Wherever the plates hang now, a press lands inside them.
    auto pressOn = [&](TWeightPartObject* plate, const std::string& id) {
        return Press(*scales, int(plate->GetX()) + 5, int(plate->GetY()) + 5, WeightTool(id));
    };
    EXPECT_TRUE(pressOn(scales->mLeft, "w1"));
    Step(*mRoom, 1);
    EXPECT_TRUE(scales->mBeam.mRunning);
    Run(*mRoom, 1.0f);
    EXPECT_FALSE(scales->IsSolved());
    EXPECT_TRUE(pressOn(scales->mRight, "w1b"));
    Step(*mRoom, 2);
    EXPECT_TRUE(scales->mBeam.mRunning);
    EXPECT_FALSE(scales->IsSolved()) << "completed mid-swing";
    Run(*mRoom, 1.5f);
    EXPECT_TRUE(scales->IsSolved());
    EXPECT_EQ(ScalesCalls(mListener.mCalls, "toolapplied scales"), 1) << JoinLines(mListener.mCalls);
    // Two weights moved and the completion's own tool sound.
    EXPECT_EQ(mSounds.Played("drop"), 3) << JoinLines(mSounds.mCalls);
    Run(*mRoom, 1.0f);
    EXPECT_EQ(ScalesCalls(mListener.mCalls, "toolapplied scales"), 1);
    mRooms.clear();

    auto* never = ShowScales("completevalue=\"0\"", "", "");
    ASSERT_NE(never, nullptr);
    Run(*mRoom, 1.0f);
    EXPECT_FALSE(never->IsSolved());
}

TEST_F(ScalesKinds, TheBusIsLeftOnDeleteAndNotMadeAgainAfterShutDown)
{
    {
        TWeightSystemObject scales;
        ASSERT_NE(TMyMessageManager::Existing(), nullptr);
        EXPECT_NE(TMyMessageManager::Existing()->FindChannel("WeightNeedBalance").Get(), nullptr);
    }
    EXPECT_EQ(TMyMessageManager::Existing()->FindChannel("WeightNeedBalance").Get(), nullptr);
    auto scales = std::make_unique<TWeightSystemObject>();
    TMyMessageManager::Destroy();
    scales.reset();
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr);
}

TEST_F(ScalesKinds, TheScalesDrawn)
{
    UseKindsData();
    UseTextures(256, 128);
    TRoom& room = LoadRoom(
        R"(<object type="weight_system" id="scales" x="128" y="40" sholder="60" maxangle="20" maxweightdif="10" name="puzzles/beam" tcx="60" tcy="4">
             <object id="arrow" name="puzzles/arrow" tcx="4" tcy="0"/>
             <object type="weight_part" id="left" name="puzzles/plate" platex="0" platey="6" platew="40" tcx="20">
               <object id="a" name="puzzles/weight12" tag="12"/></object>
             <object type="weight_part" id="right" name="puzzles/plate" platex="0" platey="6" platew="40" tcx="20">
               <object id="b" name="puzzles/weight5" tag="5"/><object id="c" name="puzzles/weight1" tag="1"/></object>
           </object>)");
    ShowRoom(room);
    Run(room, 1.5f);
    DrawRoom(room, 20, 20, 30);
    SaveShot("scales");
    auto* scales = FindAs<TWeightSystemObject>(room, "scales");
    ASSERT_NE(scales, nullptr);
    // 12 against 6 with a difference range of 10: at rest at -(6 / 10) x 20 degrees.
    EXPECT_FALSE(scales->mBeam.mRunning);
    EXPECT_NEAR(scales->mAngle, -12.0f * kScalesDegree, 1e-4f);
    // The plates hang from the beam's ends, 60 from the pivot at (128, 40).
    const float angle = scales->mAngle;
    auto* left = FindAs<TWeightPartObject>(room, "left");
    auto* right = FindAs<TWeightPartObject>(room, "right");
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(right->GetX(), 128.0f + 60.0f * std::cos(angle), 0.01f);
    EXPECT_NEAR(right->GetY(), 40.0f + 60.0f * std::sin(angle), 0.01f);
    EXPECT_NEAR(left->GetX(), 128.0f - 60.0f * std::cos(angle), 0.01f);
    EXPECT_NEAR(left->GetY(), 40.0f - 60.0f * std::sin(angle), 0.01f);
    // Each weight stands on its plate's line 6, side by side, centred in 40.
    const struct
    {
        const char* name;
        TWeightPartObject* plate;
        float offsetX;
    } standing[] = {{"a", left, 13.0f}, {"b", right, 11.0f}, {"c", right, 21.0f}};
    const uint32_t background = 0xFF14141Eu;
    for (const auto& weight : standing)
    {
        SCOPED_TRACE(weight.name);
        TObject* object = Find(room, weight.name);
        EXPECT_NEAR(object->GetX(), weight.plate->GetX() - 20.0f + weight.offsetX, 0.01f);
        EXPECT_NEAR(object->GetY() + float(object->GetHeight()), weight.plate->GetY() + 6.0f, 0.01f);
        // And is drawn there.
        EXPECT_NE(PixelAt(int(object->GetX()) + object->GetWidth() / 2, int(object->GetY()) + object->GetHeight() / 2),
                  background);
    }
    // The plates' visible strip (rows 6 to 9 of the picture) where they hang,
    // and nothing where the right one would hang level.
    EXPECT_NE(PixelAt(int(left->GetX()), int(left->GetY()) + 8), background);
    EXPECT_NE(PixelAt(int(right->GetX()), int(right->GetY()) + 8), background);
    EXPECT_EQ(PixelAt(188, 48), background);
    EXPECT_EQ(Log().find("rror"), std::string::npos) << Log();
}

using CoupledKinds = KindsTest;

std::string Coupled(const std::string& id, const std::string& extra)
{
    return "<object type=\"conjunct_weight\" id=\"" + id +
           "\" w=\"16\" h=\"16\" checkonlybounds=\"1\" mov_time=\"0.2\" ppos=\"0,0;50,0;100,0\" " + extra + "/>";
}

TEST_F(CoupledKinds, AWeightWalksItsRowLikeAPendulum)
{
    auto* weight = MakeAs<TConjunctWeightObject>(Coupled("a", "cpos=\"0\""));
    ASSERT_NE(weight, nullptr);
    std::vector<int32_t> visited;
    for (int i = 0; i < 5; ++i)
    {
        weight->Step();
        visited.push_back(weight->GetIndex());
        Run(*weight, 0.25f);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 1, 0, 1}));
    EXPECT_FLOAT_EQ(weight->mStartX, 50.0f);

    auto* back = MakeAs<TConjunctWeightObject>(Coupled("b", "cpos=\"0\" inc=\"false\""));
    back->Step();
    EXPECT_EQ(back->GetIndex(), 1);
    EXPECT_TRUE(back->mForward);
}

TEST_F(CoupledKinds, CouplingIsOneWayAndAGlidingWeightNeitherMovesNorTakesAClick)
{
    TRoom& room = LoadRoom(Coupled("a", "cpos=\"0\" objs=\"b\"") + Coupled("b", "cpos=\"0\" y=\"40\""));
    ShowRoom(room);
    auto* a = FindAs<TConjunctWeightObject>(room, "a");
    auto* b = FindAs<TConjunctWeightObject>(room, "b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->mCoupled, (std::vector<TConjunctWeightObject*>{b}));
    Run(room, 0.1f);
    EXPECT_TRUE(a->OnMouseDown(At(a->GetCenterX(), a->GetCenterY())));
    EXPECT_EQ(a->GetIndex(), 1);
    EXPECT_EQ(b->GetIndex(), 1);
    Run(room, 0.25f);
    EXPECT_TRUE(b->OnMouseDown(At(b->GetCenterX(), b->GetCenterY())));
    EXPECT_EQ(b->GetIndex(), 2);
    EXPECT_EQ(a->GetIndex(), 1);
    // b glides: a click on it is refused, and a's click does not move it.
    EXPECT_FALSE(b->ContainsPoint(b->GetCenterX(), b->GetCenterY()));
    EXPECT_TRUE(a->OnMouseDown(At(a->GetCenterX(), a->GetCenterY())));
    EXPECT_EQ(a->GetIndex(), 2);
    EXPECT_EQ(b->GetIndex(), 2);
}

TEST_F(CoupledKinds, TheParentCompletesInTheUpdateAfterTheLastStepStartsAndLocksAll)
{
    TRoom& room = LoadRoom("<object type=\"conjunct_weightp\" id=\"p\" cor_pos=\"1\" aae=\"won\">" +
                           Coupled("a", "cpos=\"1\"") + Coupled("b", "cpos=\"0\" y=\"40\"") + "</object>");
    auto* parent = FindAs<TConjunctWeightParentObject>(room, "p");
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->mWeights.size(), 2u);
    parent->SetListener(&mListener);
    ShowRoom(room);
    Step(room, 2);
    EXPECT_FALSE(parent->mLocked);
    parent->mWeights[1]->Step();
    EXPECT_EQ(ScalesCalls(mListener.mCalls, "won"), 0);
    Step(room, 1);
    EXPECT_EQ(ScalesCalls(mListener.mCalls, "won"), 1);
    EXPECT_TRUE(parent->mLocked);
    EXPECT_TRUE(parent->mWeights[0]->mLocked);
    EXPECT_TRUE(parent->mWeights[1]->mLocked);
    Run(room, 1.0f);
    EXPECT_EQ(ScalesCalls(mListener.mCalls, "won"), 1);
}

} // namespace
