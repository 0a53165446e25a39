// The movies the content names: the menu backdrop's flame plays looped in
// the real menu room without a log line; every movie a description names
// carries ".ogv" and exists by exactly that name (movies are opened by the
// name as given); the ghost-hunt fixture room loads, shows and runs quietly.
#include "support/kinds/KindsHarness.h"

#include "app/Xml.h"
#include "graphics/Trajectory.h"
#include "kinds/VideoObject.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using VideoContent = KindsTest;

TEST_F(VideoContent, TheMenuRoomPlaysItsFlameLoopedWithoutALogLine)
{
    // The whole asset tree is copied into the test root, so the menu room loads its real content.
    // overwrite_existing lets the copy replace files already placed there.
    fs::copy(SourceDir() + "/assets", mRoot + "/assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The result is not checked here; the library only has to be ready before the room builds its
    // movers.
    TTrajectoryLibrary::Global().Load("trajectories.dat");
    UseTextures(683, 384);
    // Snapshot of the log so far: the final check requires that nothing is added from loading
    // through unloading.
    const std::string before = Log();
    auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("mainmenu.xml");
    ShowRoom(room);
    TVideoObject* flame = nullptr;
    // If several objects are named "flame" the last one wins. dynamic_cast yields null for a
    // non-video object, which the assertion below reports.
    for (TObject* object : room.mObjects)
        if (object->mName == "flame")
            flame = dynamic_cast<TVideoObject*>(object);
    ASSERT_NE(flame, nullptr) << "the backdrop has no flame";
    ASSERT_NE(flame->mDecoder, nullptr);
    Run(room, 3.5f);
    ASSERT_NE(flame->mDecoder, nullptr);
    EXPECT_TRUE(flame->IsActive());
    // 3.5 s of play of a one-second movie must have wrapped at least three times.
    EXPECT_GE(flame->mDecoder->mLoopCount, 3) << "the one-second flame loops";
    EXPECT_TRUE(flame->mDecoder->mFrameReady);
    DrawRoom(room);
    // Textures are unloaded before the log comparison, so any message written while unloading also
    // counts.
    room.UnloadTextures();
    EXPECT_EQ(Log(), before) << "the menu room wrote to the log";
}

TEST_F(VideoContent, EveryMovieNamedCarriesItsSuffixAndExists)
{
    struct Source
    {
        std::string root;
        std::string file;
    };
    const std::string data = SourceDir() + "/tests/kinds/data/";
    const Source sources[] = {
        {SourceDir() + "/assets/", "scenes/backdrop.xml"},
        {data, "rooms/ghosthunt.xml"},
        {data, "scenes/catcher.xml"},
    };
    int movies = 0;
    for (const Source& source : sources)
    {
        SCOPED_TRACE(source.file);
        TXmlDocument document;
        ASSERT_EQ(document.LoadFile((source.root + source.file).c_str()), tinyxml2::XML_SUCCESS);
        // An explicit stack walks every element depth first, so nested objects are checked as well
        // as top-level ones.
        std::vector<const TXmlElement*> pending{document.RootElement()};
        while (!pending.empty())
        {
            const TXmlElement* element = pending.back();
            pending.pop_back();
            for (const TXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
                pending.push_back(child);
            const std::string type = XmlGetString(element, "type", "");
            std::string movie;
            if (type == "video" || type == "ghost")
                movie = "textures/" + XmlGetString(element, "name", "");
            else if (type == "ghostcatcher")
                movie = "textures/tools/" + XmlGetString(element, "folder", "") + XmlGetString(element, "video", "");
            else
                continue;
            ++movies;
            // The shortest name built is "textures/", nine characters, so size() - 4 cannot
            // underflow.
            EXPECT_EQ(movie.substr(movie.size() - 4), ".ogv") << movie;
            // The file must exist relative to its own source's root, under exactly the name built
            // above.
            EXPECT_TRUE(fs::is_regular_file(source.root + movie)) << movie;
        }
    }
    // At least five movies across the three sources, so an empty walk cannot pass.
    EXPECT_GE(movies, 5);
}

TEST_F(VideoContent, TheGhostHuntRoomLoadsShowsAndRunsQuietly)
{
    UseKindsData();
    UseTextures(640, 400);
    const std::string before = Log();
    auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("rooms/ghosthunt.xml");
    // The fixture room has four top-level objects.
    ASSERT_EQ(room.mObjects.size(), 4u);
    ShowRoom(room);
    Run(room, 2.0f);
    DrawRoom(room);
    room.UnloadTextures();
    EXPECT_EQ(Log(), before) << "the ghost-hunt room wrote to the log";
}

} // namespace
