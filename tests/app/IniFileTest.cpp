#include "app/IniFile.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>

namespace {

IniFile_t Parsed(const std::string& text)
{
    IniFile_t ini;
    ini.Parse(text.data(), text.size(), true);
    return ini;
}

// One line per case: the expected value of section/key ("<none>" when the
// key is absent), then the file's text.
TEST(IniFile, ParseRules)
{
    struct Case
    {
        const char* expected;
        const char* section;
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {" value", "s", "key", "[s]\r\nkey = value\r\n"},          // the value keeps its spaces
        {"v", " fx ", "k", "[ fx ]\r\nk=v\r\n"},                   // the section name keeps them
        {"<none>", "s", "k", "k=v\r\n[s]\r\n"},                    // keys before the first header
        {"b=c", "s", "a", "[s]\r\na=b=c\r\n"},                     // later '=' belong to the value
        {"1", "a=b", "x", "[a=b]\r\nx=1\r\n"},                     // '=' in a header
        {"", "s", "lonely", "[s]\r\n  lonely  \r\n"},              // a key without '=' (trimmed)
        {"<none>", "s", "k", "[s]\r\nk=;c\r\n"},                   // a value starting with ';'
        {"2", "new", "z", "[s]\r\nk=[new]\r\nz=2\r\n"},            // a value starting with '['
        {"<none>", "s", "k", "[s]\r\n;k=v\r\n"},                   // a comment line
        {"v;x", "s", "k", "[s]\r\nk=v;x\r\n"},                     // ';' inside the value
        {"2", "s", "k", "[s]\r\nk=1\r\n[t]\r\n[s]\r\nk=2\r\n"},    // repeated header, repeated key
        {"1", "s", "j", "[s]\r\nj=1\r\n[t]\r\n[s]\r\nk=2\r\n"},    // the section keeps its keys
        {"v", "s", "k", "[s] trailing\r\nk=v\r\n"},                // text after ']' is ignored
        {"v", "s", "k", "[s\r\nk=v\r\n"},                          // a header without ']'
        {"v ", "s", "k", "[s]\r\n k =v \r\n"},                     // key trimmed, value kept
        {"v", "s", "k", "[s]\nk=v\n"},                             // lone LF line ends
        {"v", "s", "k", "[s]\r\nk=v"},                             // no line end at all
        {"w", "s", "k", "[s]\nk=v\r\nk=w\n"},                      // mixed line ends
        {"", "s", "k", "[s]\r\nk=\r\n"},                           // an empty value
        {"v\r", "s", "k", "[s]\r\nk=v\r"},                         // a lone CR is content
        {"<none>", "s", "k", std::string("[s]\r\n\0k=v\r\n", 12)}, // an embedded zero ends the text
    };
    for (const Case& c : cases)
    {
        IniFile_t ini = Parsed(c.text);
        auto it = ini.mSections.find(c.section);
        const IniEntry_t* entry = it == ini.mSections.end() ? nullptr : it->second.Find(c.key);
        EXPECT_EQ(entry ? entry->mValue : std::string("<none>"), c.expected) << "text: " << c.text;
    }
}

TEST(IniFile, CommentsGoToTheNextSectionOrKey)
{
    IniFile_t ini = Parsed(";about s\r\n[s]\r\n;one\r\n;two\r\nk=v\r\nplain=1\r\n");
    EXPECT_EQ(ini.mSections["s"].mComment, ";about s\r\n");
    EXPECT_EQ(ini.mSections["s"].Find("k")->mComment, ";one\r\n;two\r\n");
    EXPECT_EQ(ini.mSections["s"].Find("plain")->mComment, "");
}

TEST(IniFile, LoneLfAndCrLfFilesReadTheSame)
{
    const std::string crlf = "[fx]\r\ncount=12\r\nname=spark\r\n\r\n[b]\r\nx=1\r\n";
    std::string lf;
    for (char c : crlf)
        if (c != '\r')
            lf += c;
    for (const std::string& text : {crlf, lf})
    {
        IniFile_t ini = Parsed(text);
        EXPECT_EQ(ini.SectionCount(), 2u);
        EXPECT_EQ(ini.GetSection("fx").GetInt("count", -1), 12);
        EXPECT_EQ(ini.GetSection("fx").GetString("name", ""), "spark");
        EXPECT_EQ(ini.GetSection("b").GetString("x", ""), "1");
    }
}

TEST(IniFile, Readers)
{
    IniFile_t ini = Parsed("[s]\r\nn=12abc\r\nw=abc\r\nneg= -7\r\nf=2.5\r\nh=ff\r\nbad=zz\r\n");
    IniSection_t& s = ini.GetSection("s");
    EXPECT_EQ(s.GetInt("n", 5), 12);
    EXPECT_EQ(s.GetInt("w", 5), 0) << "not the default";
    EXPECT_EQ(s.GetInt("neg", 5), -7);
    EXPECT_EQ(s.GetInt("missing", 5), 5);
    EXPECT_FLOAT_EQ(s.GetFloat("f", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(s.GetHex("h", 0), 255);
    EXPECT_EQ(s.GetHex("bad", 3), 3);
    EXPECT_EQ(s.GetHex("missing", 4), 4);
    EXPECT_EQ(s.GetString("missing", "d"), "d");
    EXPECT_TRUE(s.HasKey("n"));
    EXPECT_FALSE(s.HasKey("N"));
    s.SetString("n", "1");
    s.SetString("new", "2");
    EXPECT_EQ(s.GetInt("n", 0), 1);
    EXPECT_EQ(s.GetInt("new", 0), 2);
}

TEST(IniFile, MissingSectionIsCreatedOnDemand)
{
    IniFile_t ini;
    EXPECT_EQ(ini.SectionCount(), 0u);
    EXPECT_EQ(ini.GetSection("none").GetInt("k", 9), 9);
    EXPECT_EQ(ini.SectionCount(), 1u);
}

TEST(IniFile, MergingAndClearing)
{
    IniFile_t ini = Parsed("[a]\r\nx=1\r\n");
    ini.Parse("[b]\r\ny=2\r\n", 10, false);
    EXPECT_EQ(ini.SectionCount(), 2u);
    ini.Parse("", 0, true);
    EXPECT_EQ(ini.SectionCount(), 2u) << "an empty text does not even clear";
    ini.Parse("[c]\r\n", 5, true);
    EXPECT_EQ(ini.SectionCount(), 1u);
}

class IniFileLoadTest : public TestFolders
{
};

TEST_F(IniFileLoadTest, LoadsBelowAssetsAndIgnoresMissingFiles)
{
    WriteFile("assets/particles/fire.ini", "[emitter]\nrate=30\n");
    IniFile_t ini;
    ini.Load("particles/fire.ini", true);
    EXPECT_EQ(ini.GetSection("emitter").GetInt("rate", 0), 30);
    ini.Load("particles/missing.ini", true);
    EXPECT_EQ(ini.SectionCount(), 1u) << "a missing file changes nothing";
}

TEST_F(IniFileLoadTest, FileOverTheLimitIsRefusedWithALogLine)
{
    // 4 GiB + 16 bytes: a 32-bit size would take it for its first 16 bytes.
    WriteFile("assets/particles/huge.ini", "[emitter]\nrate=9");
    std::filesystem::resize_file(mRoot + "/assets/particles/huge.ini", (uint64_t(1) << 32) + 16);
    IniFile_t ini;
    ini.Load("particles/huge.ini", true);
    EXPECT_EQ(ini.SectionCount(), 0u);
    const std::string log = ReadFile(UserFolder() + "/log.txt");
    EXPECT_NE(log.find("ini particles/huge.ini is 4294967312 bytes, over the limit of 67108864; refused\n"),
              std::string::npos)
        << log;
}

} // namespace
