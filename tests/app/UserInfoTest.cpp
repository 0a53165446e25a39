/*
 * Checks the saved user profile: a checksum followed by a version and the base fields, matched
 * against a golden byte image and then read back field by field. Further cases cover short, long,
 * damaged and oversized content, a save that cannot finish, strings too long to store, the pair
 * list with its listener calls, the counter floor, and a derived profile that appends fields
 * through ReadExtra and WriteExtra. A "user:" name passed to Save or Load names the file that
 * ReadUserFile and User reach by the bare name.
 */
#include "app/BaseUserInfo.h"
#include "app/BufferBin.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A profile file: checksum, version 1000, the volumes in the
// order music, voice, sound, counter, flag, bool, two pairs.
const Bytes kProfileFile = {
    0x30, 0x9F, 0x88, 0x46,                                         // CRC-32 of the rest
    0xE8, 0x03, 0x00, 0x00,                                         // version 1000
    0xFA, 0x00, 0x00, 0x00,                                         // music 0.251 -> 250
    0xF4, 0x01, 0x00, 0x00,                                         // voice 0.5
    0xEE, 0x02, 0x00, 0x00,                                         // sound 0.75
    0x07, 0x00, 0x00, 0x00,                                         // counter 7
    0x01, 0x01,                                                     // flag, bool
    0x02, 0x00,                                                     // two pairs
    0x0A, 0x00, 'I',  'H',  'e', 'l', 'p', 'S', 'h', 'o', 'w', 'n', //
    0x05, 0x00, 's',  't',  'e', 'p', '1',                          //
    0x16, 0x00, 'S',  'h',  'o', 'w', 'i', 'n', 'g', 'I', 'n', 't',
    'e',  'r',  'a',  'c',  't', 'i', 'v', 'e', 'H', 'e', 'l', 'p', //
    0x04, 0x00, 't',  'r',  'u', 'e',
};

// Logs each listener call as "added k=v" or "changed k=v", in order.
struct UserInfoRecorder : TBaseUserInfoListener
{
    std::vector<std::string> calls;
    void OnUserValueAdded(const std::string& k, const std::string& v) override
    {
        calls.push_back("added " + k + "=" + v);
    }
    void OnUserValueChanged(const std::string& k, const std::string& v) override
    {
        calls.push_back("changed " + k + "=" + v);
    }
};

class UserInfoTest : public TestFolders
{
protected:
    // Sets every base field except mExtraVolume away from its default, and adds two pairs, so the
    // save and load tests see each field move.
    static TBaseUserInfo Sample()
    {
        TBaseUserInfo info;
        info.mMusicVolume = 0.251f;
        info.mVoiceVolume = 0.5f;
        info.mSoundVolume = 0.75f;
        info.mCounter = 7;
        info.SetFlag();
        info.mBool = true;
        info.AddPair("IHelpShown", "step1");
        info.AddPair("ShowingInteractiveHelp", "true");
        return info;
    }
};

TEST_F(UserInfoTest, DefaultsOfAFreshAndAResetProfile)
{
    TBaseUserInfo info;
    // Round 0 checks a fresh profile. Round 1 checks the same defaults after ResetAll on a filled
    // profile, including mExtraVolume going back to 0.5.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_FLOAT_EQ(info.mMusicVolume, 0.4f);
        EXPECT_FLOAT_EQ(info.mSoundVolume, 0.5f);
        EXPECT_FLOAT_EQ(info.mVoiceVolume, 0.5f);
        EXPECT_FLOAT_EQ(info.mExtraVolume, 0.5f);
        EXPECT_EQ(info.mCounter, 0);
        EXPECT_EQ(info.mFlag, 0);
        EXPECT_FALSE(info.mBool);
        EXPECT_TRUE(info.mPairs.empty());
        info = Sample();
        info.mExtraVolume = 0.1f;
        UserInfoRecorder listener;
        info.mListener = &listener;
        info.ResetAll();
        EXPECT_EQ(info.mListener, &listener) << "the listener survives a reset";
        info.mListener = nullptr;
    }
}

TEST_F(UserInfoTest, GoldenBytesAndReadBackFieldForField)
{
    TBaseUserInfo info = Sample();
    ASSERT_TRUE(info.Save("user:user1"));
    EXPECT_EQ(ReadUserFile("user1"), kProfileFile);

    TBaseUserInfo back;
    // mExtraVolume is set to 0.9 before loading, to show that Load leaves it alone.
    back.mExtraVolume = 0.9f;
    ASSERT_TRUE(back.Load("user:user1"));
    EXPECT_FLOAT_EQ(back.mMusicVolume, 0.25f) << "0.251 is stored as 250";
    EXPECT_FLOAT_EQ(back.mVoiceVolume, 0.5f);
    EXPECT_FLOAT_EQ(back.mSoundVolume, 0.75f);
    EXPECT_EQ(back.mCounter, 7);
    EXPECT_EQ(back.mFlag, 1);
    EXPECT_TRUE(back.mBool);
    ASSERT_EQ(back.mPairs.size(), 2u);
    EXPECT_EQ(back.mPairs[0].mKey, "IHelpShown");
    EXPECT_EQ(back.mPairs[0].mValue, "step1");
    EXPECT_EQ(back.mPairs[1].mKey, "ShowingInteractiveHelp");
    EXPECT_EQ(back.mPairs[1].mValue, "true");
    EXPECT_FLOAT_EQ(back.mExtraVolume, 0.9f) << "the fourth volume is not in the file";
}

TEST_F(UserInfoTest, OlderShorterContentReadsAsFarAsItGoesAndReportsFalse)
{
    // The content up to the counter only: flag, bool and pairs are missing.
    TBufferBin shorter;
    // The version and then four int32 fields in the order music, voice, sound, counter. The
    // volumes here are 300, 600 and 700, and they read back as 0.3, 0.6 and 0.7.
    shorter.WriteInt32(1000);
    shorter.WriteInt32(300);
    shorter.WriteInt32(600);
    shorter.WriteInt32(700);
    shorter.WriteInt32(12);
    ASSERT_TRUE(shorter.Save("user:user2", true, 0));
    TBaseUserInfo info = Sample();
    // Load reports false for the short content, yet keeps what it read, and the missing flag, bool
    // and pairs read as zero and empty.
    EXPECT_FALSE(info.Load("user:user2"));
    EXPECT_FLOAT_EQ(info.mMusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(info.mVoiceVolume, 0.6f);
    EXPECT_FLOAT_EQ(info.mSoundVolume, 0.7f);
    EXPECT_EQ(info.mCounter, 12);
    EXPECT_EQ(info.mFlag, 0) << "missing bytes read as 0";
    EXPECT_FALSE(info.mBool);
    EXPECT_TRUE(info.mPairs.empty());
}

TEST_F(UserInfoTest, LongerContentReportsFalse)
{
    TBaseUserInfo info = Sample();
    TBufferBin longer;
    longer.WriteInt32(1000);
    // WriteBody writes the base fields after the version, so one more byte follows the data that
    // the base reads.
    info.WriteBody(longer);
    longer.WriteByte(99); // a derived class's extension the base does not read
    ASSERT_TRUE(longer.Save("user:user3", true, 0));
    TBaseUserInfo back;
    // Left-over bytes make Load report false, but the base fields, pairs included, are still read.
    EXPECT_FALSE(back.Load("user:user3"));
    EXPECT_EQ(back.mPairs.size(), 2u);
}

TEST_F(UserInfoTest, DamagedProfileIsUntouchedAndKeptAside)
{
    Bytes damaged = kProfileFile;
    // Flipping one bit after the checksum breaks it.
    damaged[20] ^= 1;
    WriteUserFile("user4", damaged);
    TBaseUserInfo info = Sample();
    info.mMusicVolume = 0.125f;
    // A bad checksum leaves every field as it was, and moves the file to "user4.bad", so that no
    // "user4" remains.
    EXPECT_FALSE(info.Load("user:user4"));
    EXPECT_FLOAT_EQ(info.mMusicVolume, 0.125f);
    EXPECT_EQ(info.mPairs.size(), 2u);
    EXPECT_EQ(ReadUserFile("user4.bad"), damaged);
    EXPECT_FALSE(fs::exists(User("user4")));
    // A missing profile also reports false.
    EXPECT_FALSE(info.Load("user:missing"));
}

TEST_F(UserInfoTest, HugePairCountAllocatesNothing)
{
    TBufferBin content;
    content.WriteInt32(1000);
    // Zero volumes and counter, then a zero flag and bool.
    for (int i = 0; i < 4; ++i)
        content.WriteInt32(0);
    content.WriteByte(0);
    content.WriteByte(0);
    content.WriteInt16(30000); // 30000 pairs promised, none there
    content.WriteInt16(1);
    content.WriteByte('k');
    ASSERT_TRUE(content.Save("user:user5", true, 0));
    TBaseUserInfo info;
    // A count larger than the data fails the load, and the pair list stays empty.
    EXPECT_FALSE(info.Load("user:user5"));
    EXPECT_TRUE(info.mPairs.empty());
}

TEST_F(UserInfoTest, FailedSaveReportsFalseAndKeepsTheOldFile)
{
    TBaseUserInfo info = Sample();
    ASSERT_TRUE(info.Save("user:user6"));
    // A directory where the temporary file would go makes the save fail, and the old file is left
    // byte for byte as it was.
    fs::create_directory(User("user6.tmp")); // the temporary file cannot be made
    info.mCounter = 99;
    EXPECT_FALSE(info.Save("user:user6"));
    EXPECT_EQ(ReadUserFile("user6"), kProfileFile);
}

// A room with a very long name reaches the profile through its "PH" pair. A
// string the 16-bit count cannot hold is left out (an empty one in its place)
// and the save says so; the fields around it and the extension still reload.
TEST_F(UserInfoTest, StringsTooLongForTheFileAreLeftOutAndTheRestReloads)
{
    struct Derived : TBaseUserInfo
    {
        int32_t mExtra = 0;
        void ReadExtra(TBaseBuffer& b) override { mExtra = b.ReadInt32(); }
        void WriteExtra(TBaseBuffer& b) override { b.WriteInt32(mExtra); }
    };
    // Long strings are shown by their size and first bytes in a failure.
    const auto shown = [](const std::string& s)
    { return s.size() <= 24 ? s : std::to_string(s.size()) + " bytes " + s.substr(0, 12); };
    struct Case
    {
        size_t size;
        bool inKey;
    };
    // Sizes around the limit: 32767 is the largest that fits, and everything from 32768 up is
    // written as empty. The last two cases put the long string in the key instead of the value.
    const Case cases[] = {{32766, false}, {32767, false}, {32768, false},  {40000, false}, {65535, false},
                          {65536, false}, {65537, false}, {100000, false}, {32767, true},  {65536, true}};
    for (const Case& c : cases)
    {
        const bool fits = c.size <= 32767;
        const std::string where =
            std::to_string(c.size) + (c.inKey ? " bytes in the key" : " bytes in the value");
        // A value is a room's name, a dot and a pocket's name, c.size bytes in all.
        const std::string longText =
            c.inKey ? std::string(c.size, 'r') : std::string(c.size - 7, 'r') + ".pocket";
        Derived info;
        info.mCounter = 7;
        info.AddPair("IHelpShown", "step1");
        if (c.inKey)
            info.AddPair(longText, "pocket");
        else
            info.AddPair("PH", longText);
        info.AddPair("difficulty", "relaxed");
        info.mExtra = 0x01020304;
        // The save returns false when it had to drop a string, but the file is still written.
        EXPECT_EQ(info.Save("user:user9"), fits) << where << ": the save reports what it left out";

        Derived back;
        // Load reports true, so the empty string written in place of the long one keeps the file
        // fully readable, and the extension is read too.
        EXPECT_TRUE(back.Load("user:user9")) << where << ": every byte of the file is read";
        EXPECT_EQ(back.mCounter, 7) << where;
        ASSERT_EQ(back.mPairs.size(), 3u) << where;
        EXPECT_EQ(shown(back.mPairs[0].mKey), "IHelpShown") << where;
        EXPECT_EQ(shown(back.mPairs[0].mValue), "step1") << where;
        const std::string stored = fits ? longText : std::string();
        const std::string key = c.inKey ? stored : "PH";
        const std::string value = c.inKey ? "pocket" : stored;
        EXPECT_TRUE(back.mPairs[1].mKey == key)
            << where << ", the key read back: " << shown(back.mPairs[1].mKey);
        EXPECT_TRUE(back.mPairs[1].mValue == value)
            << where << ", the value read back: " << shown(back.mPairs[1].mValue);
        EXPECT_EQ(shown(back.mPairs[2].mKey), "difficulty") << where;
        EXPECT_EQ(shown(back.mPairs[2].mValue), "relaxed") << where;
        EXPECT_EQ(back.mExtra, 0x01020304) << where;
    }
}

TEST_F(UserInfoTest, PairsAndTheirListenerCalls)
{
    TBaseUserInfo info;
    UserInfoRecorder listener;
    info.mListener = &listener;
    info.AddPair("k", "a");
    // AddPair ignores an exact key and value already present, but appends a second pair when only
    // the key matches.
    info.AddPair("k", "a"); // already there: nothing
    info.AddPair("k", "b"); // a second pair for the same key
    ASSERT_EQ(info.mPairs.size(), 2u);
    info.SetValue("k", "c"); // only the first of them changes
    EXPECT_EQ(info.mPairs[0].mValue, "c");
    EXPECT_EQ(info.mPairs[1].mValue, "b");
    // Only the pair's value is compared, so setting the value it already has calls nothing.
    info.SetValue("k", "c"); // the same value: no call
    info.SetValue("n", "1"); // a new key is added
    EXPECT_TRUE(info.HasKey("n"));
    EXPECT_TRUE(info.HasPair("k", "b"));
    EXPECT_FALSE(info.HasPair("k", "a"));
    EXPECT_FALSE(info.HasKey("K")) << "keys compare byte by byte";
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"added k=a", "added k=b", "changed k=c", "added n=1"}));
    info.mListener = nullptr;
    info.SetValue("k", "d"); // no listener: no call, no crash
    EXPECT_EQ(listener.calls.size(), 4u);
}

TEST_F(UserInfoTest, CounterNeverBelowZero)
{
    TBaseUserInfo info;
    info.AddCounter(3);
    info.AddCounter(-5);
    EXPECT_EQ(info.mCounter, 0);
    info.AddCounter(4);
    info.AddCounter(-1);
    EXPECT_EQ(info.mCounter, 3);
}

// A derived profile appends its fields through the two hooks, as TUserInfo
// of subsystem 6 will.
struct Derived : TBaseUserInfo
{
    // Appended after the base fields, as a little-endian int32.
    int32_t mExtra = 0;
    void ReadExtra(TBaseBuffer& b) override { mExtra = b.ReadInt32(); }
    void WriteExtra(TBaseBuffer& b) override { b.WriteInt32(mExtra); }
};

TEST_F(UserInfoTest, ExtensionFollowsTheBaseFieldsAndTheAccessorCanBeReplaced)
{
    // static, so the accessor lambda, which captures nothing, can return it and it outlives each
    // call.
    static Derived derived;
    derived.mExtra = 0x01020304;
    RegisterUserInfoInstance([]() -> TBaseUserInfo* { return &derived; });
    EXPECT_EQ(CurrentUserInfo(), &derived);
    ASSERT_TRUE(CurrentUserInfo()->Save("user:user7"));
    const Bytes bytes = ReadUserFile("user7");
    // 4 checksum bytes, then 24 bytes of base content with no pairs, made up of the version, four
    // int32 fields, the flag and bool bytes and the two-byte pair count. The last 4 bytes are the
    // extension.
    ASSERT_EQ(bytes.size(), 4u + 24u + 4u);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{4, 3, 2, 1}));
    derived.mExtra = 0;
    EXPECT_TRUE(derived.Load("user:user7"));
    EXPECT_EQ(derived.mExtra, 0x01020304);
    // Registering null brings back the default accessor, which no longer returns derived.
    RegisterUserInfoInstance(nullptr);
    EXPECT_NE(CurrentUserInfo(), &derived);
}

} // namespace
