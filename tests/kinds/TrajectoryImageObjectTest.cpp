// The trajectory picture as a scene object: only the mover's keys are read
// (its name, place and visibility stay the plain object's), it draws the
// particles behind, its picture, then the particles in front, never an own
// picture or children, and the menu backdrop's leaf flies its path.
#include "support/kinds/KindsHarness.h"

#include "graphics/Trajectory.h"
#include "rooms/Room.h"
#include "kinds/TrajectoryImageObject.h"

namespace {

class TrajectoryImageTest : public KindsTest
{
protected:
    void TearDown() override
    {
        TTrajectoryLibrary::Global().Clear();
        KindsTest::TearDown();
    }
    // One motionless square particle, opaque, of the picture's colour.
    void WriteStillParticle(const std::string& ini, const std::string& picture)
    {
        WriteFile("assets/" + ini, "[Default]\nnEmission=100\nfLifetime=1\nfParticleLifeMin=100\n"
                                   "fParticleLifeMax=100\nfSpread=0\nfSpeedMin=0\nfSpeedMax=0\nfSizeStart=1\n"
                                   "fSizeEnd=1\nfSizeVar=0\ncolColorStartR=1\ncolColorStartG=1\ncolColorStartB=1\n"
                                   "colColorStartA=1\ncolColorEndR=1\ncolColorEndG=1\ncolColorEndB=1\n"
                                   "colColorEndA=1\nfColorVar=0\nfAlphaVar=0\niDrawMode=0\nImageFile=" +
                                       picture + "\nTextureRect0=0,0,12,12\n");
    }
};

TEST_F(TrajectoryImageTest, OnlyTheMoversKeysAreReadAndTheLayersDrawInOrder)
{
    UseTextures(48, 48);
    WritePicture("textures/back.png", 12, 12, [](int, int) { return 0xFFD16BA5u; });
    WritePicture("textures/front.png", 12, 12, [](int, int) { return 0xFF3D5A80u; });
    WritePicture("textures/leaf.png", 16, 16, [](int, int) { return 0xFF81B29Au; });
    WriteStillParticle("particles/back.ini", "textures/back");
    WriteStillParticle("particles/front.ini", "textures/front");
    // Standing still at (24, 24); the particles behind up and to the left,
    // those in front down and to the right, both overlapping the picture.
    auto* leaf = MakeAs<TrajectoryMoverCadrImage2Object>(
        R"(<object type="trajectorymovercadr2" name="textures/leaf" x="500" y="400" visible="0" trtype="1"
            points="24,24;24,24" movetime="100">
            <item name="textures/leaf"/>
            <object particle="particles/back.ini" x="-8" y="-8" z="-1" active="1"/>
            <object particle="particles/front.ini" x="4" y="4" z="0" active="1"/>
          </object>)");
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->mName.empty());
    EXPECT_FLOAT_EQ(leaf->mStartX, 0.0f);
    EXPECT_TRUE(leaf->mVisible);
    EXPECT_TRUE(leaf->mChildren.empty());
    Step(*leaf, 3, 0.05f);
    DrawAlone(*leaf);
    SDL_Surface* shot = Surface();
    EXPECT_TRUE(MatchesReference(shot, "kinds_trajectory_layers", 2));
}

TEST_F(TrajectoryImageTest, TheMenuBackdropsLeafFliesItsPathWithoutALogLine)
{
    for (const char* file : {"trajectories.dat", "scenes/backdrop.xml", "textures/fx/leaf0.png",
                             "textures/fx/leaf1.png", "textures/fx/leaf2.png", "textures/fx/leaf3.png"})
        CopyAsset(file);
    ASSERT_TRUE(TTrajectoryLibrary::Global().Load("trajectories.dat"));
    TXmlDocument document;
    ASSERT_EQ(document.LoadFile("assets/scenes/backdrop.xml"), tinyxml2::XML_SUCCESS);
    const TXmlElement* element = nullptr;
    for (const TXmlElement* e = document.RootElement()->FirstChildElement("object"); e;
         e = e->NextSiblingElement("object"))
        if (XmlGetString(e, "type", "") == "trajectorymovercadr2")
            element = e;
    ASSERT_NE(element, nullptr);
    tinyxml2::XMLPrinter printer;
    element->Accept(&printer);
    UseTextures(1366, 768);
    const size_t mark = LogMark();
    auto* leaf = MakeAs<TrajectoryMoverCadrImage2Object>(printer.CStr());
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(leaf->mMover.mMover.mTrajectory, nullptr);
    const float x0 = leaf->mMover.mMover.mX;
    Run(*leaf, 5.0f, 0.016f);
    // Left to right along the wave, drawn where it flies.
    EXPECT_GT(leaf->mMover.mMover.mX, x0 + 200.0f);
    DrawAlone(*leaf);
    int lit = 0;
    const int cx = int(leaf->mMover.mMover.mX + float(leaf->mMover.mPathOffsetX));
    const int cy = int(leaf->mMover.mMover.mY + float(leaf->mMover.mPathOffsetY));
    for (int y = cy - 12; y <= cy + 12; ++y)
        for (int x = cx - 12; x <= cx + 12; ++x)
            lit += PixelAt(x, y) != 0xFF000000u ? 1 : 0;
    EXPECT_GT(lit, 20) << cx << "," << cy;
    EXPECT_EQ(LogSince(mark), "");
}

} // namespace
