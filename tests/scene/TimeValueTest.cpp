// A play time past int's range: held at its ends before it becomes whole
// seconds, so the text reads the largest (or least) time, not a wrapped one.
#include "support/TestFolders.h"

#include "app/StringUtils.h"
#include "app/Termins.h"
#include "scene/TimeValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

class TimeValueTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        const std::filesystem::path to = std::filesystem::path(mRoot) / "assets" / "termins.xml";
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(SourceDir() + "/assets/termins.xml", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(TimeValueTest, TimesPastIntAreHeldBeforeBecomingWholeSeconds)
{
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    struct Case
    {
        float seconds;
        int m, s;
        const char* plain;
    };
    const Case cases[] = {
        {1e30f, 14, 7, "596523 hours, 14 minutes, 7 seconds"},
        {INFINITY, 14, 7, "596523 hours, 14 minutes, 7 seconds"},
        {-1e30f, -14, -8, "-596523 hours, -14 minutes, -8 seconds"},
        {NAN, 0, 0, "0 hours, 0 minutes, 0 seconds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        const TTimeValue time{c.seconds};
        EXPECT_EQ(time.GetMinutes(), c.m);
        EXPECT_EQ(time.GetSeconds(), c.s);
        EXPECT_EQ(WStrToStr(FormatTimeSpan(time, false)), c.plain);
    }
    TTermins::Destroy();
}

} // namespace
