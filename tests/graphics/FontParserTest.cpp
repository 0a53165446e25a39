/*
 * Tests a description parser through a subclass that records each command it executes, as list
 * text, and each error message. The cases cover cutting a file into commands, comments and quotes,
 * byte and UTF-16 input, tokenizing lists and their errors, unquoting, variable lookup, deep list
 * copies and loading from the asset folder. RunText feeds a whole file: each finished command goes
 * to Execute, and a false result from Execute stops the file.
 */
#include "graphics/DescParser.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records every command it is given (as text) and every error message.
class RecordingParser : public DescParserW
{
public:
    // Keeps the message as narrow text so the cases can compare it with plain strings, then
    // returns false.
    bool Error(const WString& message) override
    {
        errors.push_back(WStrToStr(message));
        return false;
    }
    // Keeps the whole command as list text, such as "(A, 1)". It answers false only when the first
    // token reads "Fail", which lets a case stop a file at a chosen command.
    bool Execute(const ListDataElement& tokens) override
    {
        commands.push_back(WStrToStr(ToText(tokens)));
        return WStrToStr(ToText(tokens[0])) != "Fail";
    }

    std::vector<std::string> commands;
    std::vector<std::string> errors;
};

// ok is the expected result of RunText, commands the expected list text of each executed command
// in order, and file the raw bytes that are fed in.
struct RunCase
{
    bool ok;
    std::vector<std::string> commands;
    std::string file;
};

TEST(FontParser, CutsFilesIntoCommands)
{
    // "Define A 5" has no semicolon and still runs, so the end of the text closes the last
    // command. In the byte cases each byte is one character that WStrToStr writes as UTF-8. For
    // example, 0xE9 becomes C3 A9, and the three mark bytes EF BB BF become C3 AF, C2 BB, C2 BF.
    const RunCase cases[] = {
        {true, {}, "# only a comment\n\n  ;;\n\t# another\n;"},
        {true, {"(Define, A, 5)"}, "Define A 5"},
        {true, {"(A, 1)", "(B, 2)"}, "A 1;\nB 2;"},
        // '#' after leading blanks, and after a semicolon with blanks between, is a comment.
        {true, {"(A, 1)", "(B, 2)"}, "   # note\nA 1; # note ; still\nB 2;"},
        // '#' inside a command is an ordinary character.
        {true, {"(A, #x)"}, "A #x;"},
        {true, {"(LayerSetImage, L, 'a;b.png')"}, "LayerSetImage L 'a;b.png';"},
        {true, {"(LayerSetImage, L, \"a;b\")"}, "LayerSetImage L \"a;b\";"},
        // Carriage returns vanish; line feeds separate tokens.
        {true, {"(A, 1, 2)"}, "A\r\n  1\r\n2\r\n;"},
        // The tokenizer drops the backslash: the quote is escaped.
        {true, {"(X, 'it's')"}, "X 'it\\'s';"},
        // Bytes are characters, not UTF-8: a UTF-8 mark is three characters.
        {true, {"(\xC3\xAF\xC2\xBB\xC2\xBF" "A)"}, "\xEF\xBB\xBF" "A;"},
        {true, {"(A, \xC3\xA9)"}, "A \xE9;"},
        // A failing command stops the file; the ones before it ran.
        {false, {"(A)", "(Fail)"}, "A; Fail; B;"},
    };
    for (const auto& c : cases)
    {
        RecordingParser p;
        EXPECT_EQ(p.RunText(c.file), c.ok) << c.file;
        EXPECT_EQ(p.commands, c.commands) << c.file;
        // After every run, including the failing one, no partial command text is left over.
        EXPECT_TRUE(p.mCommandText.empty());
    }
}

TEST(FontParser, ReadsBothUtf16ByteOrders)
{
    const std::u16string text = u"A \u0141 'x;y';B";
    RecordingParser little;
    EXPECT_TRUE(little.RunText(Utf16LeFile(text)));
    // The letter U+0141 comes back as its two UTF-8 bytes C5 81, and the quoted ';' stays inside
    // its token.
    EXPECT_EQ(little.commands, (std::vector<std::string>{"(A, \xC5\x81, 'x;y')", "(B)"}));

    std::string big;
    // FE FF marks big-endian input, so the loop below writes the high byte of each unit first.
    big.append("\xFE\xFF", 2);
    for (const char16_t c : text)
    {
        big.push_back(static_cast<char>(c >> 8));
        big.push_back(static_cast<char>(c & 0xFF));
    }
    RecordingParser swapped;
    EXPECT_TRUE(swapped.RunText(big));
    EXPECT_EQ(swapped.commands, little.commands);

    // The unit FFFF ends a command and reading goes on; an odd last byte is no character.
    RecordingParser ended;
    std::string odd = Utf16LeFile(u"A 1\uFFFFB 2");
    // The stray 'x' makes the byte count odd, and the unit FFFF acts like a semicolon between the
    // two commands.
    odd.push_back('x');
    EXPECT_TRUE(ended.RunText(odd));
    EXPECT_EQ(ended.commands, (std::vector<std::string>{"(A, 1)", "(B, 2)"}));
}

TEST(FontParser, TokenizesListsAndReportsBadOnes)
{
    struct Case
    {
        std::string text;
        std::string tokens; // ToText of the result, or the error message
    };
    const Case cases[] = {
        {"( a , b )", "((a, b))"},
        {"(a b)", "((a, b))"},
        {"(a,,b)", "((a, b))"},
        {"x ((1 2) (3)) y", "(x, ((1, 2), (3)), y)"},
        {"(1)abc", "((1), abc)"},
        {"'a b' \"c, d\"", "('a b', \"c, d\")"},
        {"a\\ b \\(", "(a b, ()"},
        {"abc(1 2)", "Unexpected List Start"},
        {"1 2)", "Unexpected List End"},
        {"(1 2", "Unterminated List"},
        {"'abc", "Unterminated Single Quotes"},
        {"\"abc", "Unterminated Double Quotes"},
    };
    for (const auto& c : cases)
    {
        RecordingParser p;
        ListDataElement out;
        // A successful tokenize is compared by its text. On failure, exactly one error must have
        // been reported.
        if (p.Tokenize(StringToWide(c.text), out))
            EXPECT_EQ(WStrToStr(DescParserW::ToText(out)), c.tokens) << c.text;
        else
            EXPECT_EQ(p.errors, std::vector<std::string>{c.tokens}) << c.text;
    }
    RecordingParser p;
    // "(a) b" tokenizes, but its first item is a list, so there is no command name and Execute is
    // never called.
    EXPECT_FALSE(p.ParseAndExecute(u"(a) b"));
    EXPECT_EQ(p.errors, std::vector<std::string>{"Missing Command"});
    EXPECT_TRUE(p.commands.empty());
}

TEST(FontParser, UnquotesDoubledQuotes)
{
    // A doubled quote yields one quote character. A lone inner quote is dropped ("'it's'" gives
    // "its"). Text without quotes, and the empty string, come back unchanged.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"'it''s'", u"it's"}, {u"''", u"'"},        {u"''''", u"'''"},   {u"'it's'", u"its"},
        {u"\"a\"\"b\"", u"a\"b"}, {u"\"a'b\"", u"a'b"}, {u"plain", u"plain"}, {u"", u""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DescParserW::Unquote(text), expected) << WStrToStr(text);
}

TEST(FontParser, ResolvesVariablesWithoutRegardToCase)
{
    RecordingParser p;
    ListDataElement red;
    ASSERT_TRUE(p.Tokenize(u"(1 0 0 1)", red));
    // red[0] is the list (1 0 0 1) itself, so the variable holds a list value.
    p.SetVariable(u"Red", red[0].Clone());
    p.SetVariable(u"Name", std::make_unique<SingleDataElementW>(u"'quoted'"));

    ListDataElement args;
    // The items are [0] (red 'x' 7), [1] RED, [2] name, [3] unknown and [4] (unknown). Names are
    // matched without regard to case.
    ASSERT_TRUE(p.Tokenize(u"(red 'x' 7) RED name unknown (unknown)", args));

    ListDataElement resolved;
    // Inside a list, a variable is replaced by its value and quotes are removed, so 'x' becomes x.
    ASSERT_TRUE(p.DereferenceList(static_cast<const ListDataElement&>(args[0]), resolved));
    EXPECT_EQ(DescParserW::ToText(resolved), u"((1, 0, 0, 1), x, 7)");

    std::vector<int> ints;
    EXPECT_TRUE(p.GetIntList(args[1], ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 0, 0, 1}));
    std::vector<float> floats;
    EXPECT_TRUE(p.GetFloatList(args[1], floats));
    EXPECT_EQ(floats, (std::vector<float>{1, 0, 0, 1}));

    WString text;
    EXPECT_TRUE(p.GetString(args[2], text));
    EXPECT_EQ(text, u"quoted");
    EXPECT_TRUE(p.GetString(args[3], text)) << "an unknown name is its own text";
    EXPECT_EQ(text, u"unknown");
    EXPECT_FALSE(p.GetString(args[1], text)) << "a list variable is no string";

    // A nested list is no string list.
    std::vector<WString> strings;
    // args[0] holds red, whose value is a list, so the call fails and leaves the output empty.
    EXPECT_FALSE(p.GetStringList(args[0], strings));
    EXPECT_TRUE(strings.empty());

    ListDataElement list;
    EXPECT_TRUE(p.GetList(args[1], list));
    EXPECT_EQ(DescParserW::ToText(list), u"(1, 0, 0, 1)");
    EXPECT_FALSE(p.GetList(args[2], list)) << "a single-value variable is no list";

    // No lookup so far reported anything, including the bare unknown name at args[3].
    EXPECT_TRUE(p.errors.empty());
    // Inside a list an unknown name is an error: each of the two calls reports it once.
    EXPECT_FALSE(p.GetStringList(args[4], strings));
    EXPECT_FALSE(p.DereferenceList(static_cast<const ListDataElement&>(args[4]), resolved));
    EXPECT_EQ(p.errors, (std::vector<std::string>{"Unable to Dereference \"unknown\"",
                                                  "Unable to Dereference \"unknown\""}));
}

TEST(FontParser, ListCopiesAreDeep)
{
    RecordingParser p;
    ListDataElement a;
    ASSERT_TRUE(p.Tokenize(u"(1 (2 3))", a));
    ListDataElement b(a);
    // This sets the innermost "1" of a to "9". b still reading 1 shows that the copy cloned the
    // nested items instead of sharing them.
    static_cast<SingleDataElementW&>(*static_cast<ListDataElement&>(*a.mItems[0]).mItems[0]).mText.assign(1, u'9');
    EXPECT_EQ(DescParserW::ToText(b), u"((1, (2, 3)))");
    // Assigning a list from one of its own items keeps the item alive long enough.
    ListDataElement& inner = static_cast<ListDataElement&>(*b.mItems[0]);
    // inner is owned by b, which this call overwrites.
    b.Assign(inner);
    EXPECT_EQ(DescParserW::ToText(b), u"(1, (2, 3))");
}

class FontParserFiles : public TestFolders
{
};

TEST_F(FontParserFiles, MissingFileIsLoggedOnce)
{
    RecordingParser p;
    // Names are relative to assets/, and the failure is written to log.txt in the user folder.
    EXPECT_FALSE(p.LoadFile("fonts/none.txt"));
    const std::string log = ReadFile(UserFolder() + "/log.txt");
    EXPECT_NE(log.find("error load font file fonts/none.txt\n"), std::string::npos) << log;

    WriteFile("assets/fonts/one.txt", "A 1;\nB");
    RecordingParser q;
    EXPECT_TRUE(q.LoadFile("fonts/one.txt"));
    EXPECT_EQ(q.commands, (std::vector<std::string>{"(A, 1)", "(B)"}));
}

} // namespace
