/*
 * Turns description text into commands, each command into nested DataElement values, and passes
 * them to the derived Execute; it also keeps the variables that commands set. RunText checks for a
 * UTF-16 byte-order mark. RunCharacters cuts the characters at unquoted ';' and drops '#' comment
 * lines. ParseAndExecute tokenizes one command and calls Execute. The argument readers replace
 * variable names with their values through Dereference and DereferenceList. Tokenizing,
 * dereferencing and SetVariable track element counts and list depths against kMaxElements and
 * kMaxListDepth. Failures that carry a message go through Error.
 */
#include "graphics/DescParser.h"

#include "app/Log.h"
#include "app/MyFile.h"

#include <algorithm>

std::unique_ptr<DataElement> SingleDataElementW::Clone() const
{
    return std::make_unique<SingleDataElementW>(mText);
}

// Starts as an empty list and deep-copies each item, so a copy never shares elements with its
// source.
ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true)
{
    Assign(other);
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

std::unique_ptr<DataElement> ListDataElement::Clone() const
{
    return std::make_unique<ListDataElement>(*this);
}

void ListDataElement::Assign(const ListDataElement& other)
{
    // Cloned first: other may be one of our own items.
    std::vector<std::unique_ptr<DataElement>> items;
    items.reserve(other.mItems.size());
    for (const auto& item : other.mItems)
        items.push_back(item->Clone());
    mItems = std::move(items);
}

bool DescParserW::Error(const WString&)
{
    // The base ignores the message; callers return its answer directly.
    return false;
}

const DataElement* DescParserW::Dereference(const WString& name) const
{
    // SetVariable stores keys upper-cased, so the lookup upper-cases the name too.
    const auto it = mVariables.find(WStrToUpper(name));
    return it == mVariables.end() ? nullptr : it->second.get();
}

// Counts every node recursively, lists included; a token has depth 0 and a list one more than its
// deepest item. Example: (a, (b)) counts the outer list, a, the inner list and b, 4 in all, with
// depth 2.
size_t DescParserW::CountElements(const DataElement& value, int* depth)
{
    if (depth)
        *depth = 0;
    if (!value.mIsList)
        return 1;
    size_t count = 1;
    int deepest = 0;
    for (const auto& item : static_cast<const ListDataElement&>(value).mItems)
    {
        int itemDepth = 0;
        count += CountElements(*item, &itemDepth);
        deepest = std::max(deepest, itemDepth);
    }
    if (depth)
        *depth = deepest + 1;
    return count;
}

bool DescParserW::SetVariable(const WString& name, std::unique_ptr<DataElement> value)
{
    const WString key = WStrToUpper(name);
    const auto old = mVariables.find(key);
    // The replaced value's count is taken off the total, so reassigning a variable is not charged
    // twice; a null value counts as 0.
    const size_t replaced = old != mVariables.end() && old->second ? CountElements(*old->second) : 0;
    const size_t added = value ? CountElements(*value) : 0;
    const size_t total = mVariableElements - replaced + added;
    // Checked before anything changes: on failure the old value and the total stay as they were.
    if (total > kMaxElements)
        return Error(u"Too Many Elements");
    mVariableElements = total;
    mVariables[key] = std::move(value);
    return true;
}

void DescParserW::RemoveVariable(const WString& name)
{
    const auto it = mVariables.find(WStrToUpper(name));
    if (it == mVariables.end())
        return;
    if (it->second)
        mVariableElements -= std::min(mVariableElements, CountElements(*it->second));
    mVariables.erase(it);
}

bool DescParserW::LoadFile(const std::string& path)
{
    mCommandText.clear();
    TMyFile file;
    if (!file.Open(path, false))
    {
        LOG("error load font file %s", path.c_str());
        return false;
    }
    std::string bytes;
    if (!file.ReadWhole(bytes, "font file " + path))
        return false;
    file.Close();
    return RunText(bytes);
}

bool DescParserW::RunText(std::string_view bytes)
{
    mCommandText.clear();
    // Only the byte pairs FE,FF and FF,FE sum to 0x1FD; the mark is skipped. FE first means each
    // character's first byte is the high one. Anything else, including a text shorter than two
    // bytes, is read one byte per character.
    if (bytes.size() >= 2)
    {
        const unsigned first = static_cast<unsigned char>(bytes[0]);
        const unsigned second = static_cast<unsigned char>(bytes[1]);
        if (first + second == 0x1FD)
            return RunCharacters(bytes.substr(2), true, first == 0xFE);
    }
    return RunCharacters(bytes, false, false);
}

bool DescParserW::RunCharacters(std::string_view bytes, bool wide, bool swapped)
{
    size_t at = 0;
    // A trailing odd byte of a UTF-16 file is not a character.
    auto next = [&](char16_t& c) {
        if (!wide)
        {
            if (at >= bytes.size())
                return false;
            c = static_cast<unsigned char>(bytes[at++]);
            return true;
        }
        if (at + 1 >= bytes.size())
            return false;
        const unsigned lo = static_cast<unsigned char>(bytes[at]);
        const unsigned hi = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        // Example: unswapped, the bytes 41 00 give 0x0041; swapped, the bytes 00 41 give the same.
        c = static_cast<char16_t>(swapped ? (lo << 8 | hi) : (hi << 8 | lo));
        return true;
    };

    bool ok = true;
    bool endOfFile = false;
    // Each pass collects one command; the loop ends at the end of the input or at the first
    // command that fails.
    while (ok && !endOfFile)
    {
        // State starts fresh for each command, so blanks and empty lines before a command are
        // skipped.
        bool lineStart = true;
        bool comment = false;
        bool single = false;
        bool dbl = false;
        bool backslash = false;
        mCommandText.clear();
        for (;;)
        {
            char16_t c = 0;
            if (!next(c))
            {
                endOfFile = true;
                break;
            }
            // In UTF-16 text this character ends the current command but not the input; what was
            // collected still runs.
            if (wide && c == 0xFFFF)
                break;
            // Carriage returns are dropped everywhere, so CRLF and LF files read the same.
            if (c == u'\r')
                continue;
            if (comment)
            {
                if (c == u'\n')
                {
                    comment = false;
                    lineStart = true;
                }
                continue;
            }
            // A '#' starts a comment only as the first non-blank character of a line; anywhere
            // else it is text.
            if (lineStart)
            {
                if (c == u' ' || c == u'\t' || c == u'\n')
                    continue;
                lineStart = false;
                if (c == u'#')
                {
                    comment = true;
                    continue;
                }
            }
            // The newline itself is kept in the command, where Tokenize treats it as a separator.
            if (c == u'\n')
                lineStart = true;
            if (backslash)
            {
                // The escaped character is kept with its backslash and opens or closes nothing.
                backslash = false;
                mCommandText.push_back(u'\\');
                mCommandText.push_back(c);
                continue;
            }
            // A backslash escapes only inside quotes; outside them it is ordinary text and cannot
            // hide a ';'.
            if ((single || dbl) && c == u'\\')
            {
                backslash = true;
                continue;
            }
            if (c == u'\'' && !dbl)
                single = !single;
            else if (c == u'"' && !single)
                dbl = !dbl;
            else if (c == u';' && !single && !dbl)
                break;
            mCommandText.push_back(c);
        }
        // A command left empty after comments and blanks is not run; a last command without ';'
        // still runs at the end of the input.
        if (!mCommandText.empty())
            ok = ParseAndExecute(mCommandText);
    }
    mCommandText.clear();
    return ok;
}

bool DescParserW::ParseAndExecute(const WString& command)
{
    ListDataElement tokens;
    if (!Tokenize(command, tokens))
        return false;
    // A command made only of separators succeeds and runs nothing.
    if (tokens.mItems.empty())
        return true;
    // The first token names the command, so a list in that place is rejected.
    if (tokens.mItems[0]->mIsList)
        return Error(u"Missing Command");
    return Execute(tokens);
}

bool DescParserW::Tokenize(const WString& text, ListDataElement& out, bool insideList)
{
    size_t position = 0;
    return Tokenize(text, out, insideList, position);
}

bool DescParserW::Tokenize(const WString& text, ListDataElement& out, bool insideList, size_t& position)
{
    // Tokens already in out count toward the limit. CountElements includes out itself, hence the
    // minus one, so an empty out starts at 0.
    size_t elements = CountElements(out) - 1;
    return TokenizeLevel(text, out, insideList, position, insideList ? 1 : 0, elements);
}

bool DescParserW::TokenizeLevel(const WString& text, ListDataElement& out, bool insideList, size_t& position,
                                int depth, size_t& elements)
{
    SingleDataElementW* current = nullptr;
    bool single = false;
    bool dbl = false;
    bool escape = false;
    bool tooMany = false;
    // Starts a new token at the first character after a separator and charges it to elements. When
    // the limit is passed it only sets tooMany, which the loop reports as an error.
    auto append = [&](char16_t c) {
        if (!current)
        {
            if (++elements > kMaxElements)
            {
                tooMany = true;
                return;
            }
            auto token = std::make_unique<SingleDataElementW>();
            current = token.get();
            out.mItems.push_back(std::move(token));
        }
        current->mText.push_back(c);
    };
    while (position < text.size())
    {
        if (tooMany)
            return Error(u"Too Many Elements");
        const char16_t c = text[position++];
        // The backslash was dropped and this character is added as plain text, in or out of
        // quotes. RunCharacters kept the pair, so an escaped quote arrives here intact.
        if (escape)
        {
            escape = false;
            append(c);
            continue;
        }
        if (c == u'\\')
        {
            escape = true;
            continue;
        }
        // Quote characters stay in the token, which lets IsLiteral and Unquote recognise quoted
        // text later. A quote does not end a token, so ab'c d' is one token.
        if (c == u'\'' && !dbl)
        {
            single = !single;
            append(c);
            continue;
        }
        if (c == u'"' && !single)
        {
            dbl = !dbl;
            append(c);
            continue;
        }
        if (single || dbl)
        {
            append(c);
            continue;
        }
        switch (c)
        {
        // Closes the list this call was opened for; position is already past the ')', so the
        // caller continues after it.
        case u')':
            if (insideList)
                return true;
            return Error(u"Unexpected List End");
        case u'(':
        {
            // A list must be set apart from a token: a( is rejected, a ( is accepted.
            if (current)
                return Error(u"Unexpected List Start");
            // Checking before recursing bounds the recursion at kMaxListDepth levels.
            if (depth >= kMaxListDepth)
                return Error(u"List Nested Too Deep");
            if (++elements > kMaxElements)
                return Error(u"Too Many Elements");
            auto list = std::make_unique<ListDataElement>();
            if (!TokenizeLevel(text, *list, true, position, depth + 1, elements))
                return false;
            // The inner list is stored only after it has parsed; a failed one is discarded.
            out.mItems.push_back(std::move(list));
            break;
        }
        case u' ':
        case u'\t':
        case u'\n':
        case u',':
            // Several separators in a row make no empty tokens.
            current = nullptr;
            break;
        default:
            append(c);
        }
    }
    if (tooMany)
        return Error(u"Too Many Elements");
    if (single)
        return Error(u"Unterminated Single Quotes");
    if (dbl)
        return Error(u"Unterminated Double Quotes");
    // Reaching the end inside a list means its ')' never came.
    if (insideList)
        return Error(u"Unterminated List");
    return true;
}

bool DescParserW::IsLiteral(const WString& token)
{
    if (token.empty())
        return false;
    const char16_t c = token[0];
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'\'' || c == u'"';
}

WString DescParserW::Unquote(const WString& token)
{
    // A token that does not start with a quote comes back unchanged. Otherwise every quote of the
    // opening kind is dropped, except a second one in a row, which is kept: 'it''s' gives it's.
    if (token.empty() || (token[0] != u'\'' && token[0] != u'"'))
        return token;
    const char16_t q = token[0];
    WString out;
    out.reserve(token.size());
    bool afterQuote = false;
    for (const char16_t c : token)
    {
        if (c != q)
        {
            out.push_back(c);
            afterQuote = false;
            continue;
        }
        if (afterQuote)
            out.push_back(c);
        afterQuote = true;
    }
    return out;
}

WString DescParserW::ToText(const DataElement& value)
{
    if (!value.mIsList)
        return static_cast<const SingleDataElementW&>(value).mText;
    const auto& list = static_cast<const ListDataElement&>(value);
    WString out = u"(";
    for (size_t i = 0; i < list.Size(); ++i)
    {
        if (i > 0)
            out.append(u", ");
        out.append(ToText(list[i]));
    }
    out.push_back(u')');
    return out;
}

bool DescParserW::DereferenceFailed(const WString& name)
{
    WString message = u"Unable to Dereference \"";
    message.append(name);
    message.push_back(u'"');
    return Error(message);
}

bool DescParserW::DereferenceList(const ListDataElement& source, ListDataElement& out)
{
    // Counting starts at 1 for the output list itself, and at depth 1 for the level being copied.
    size_t elements = 1;
    return DereferenceLevel(source, out, 1, elements);
}

bool DescParserW::DereferenceLevel(const ListDataElement& source, ListDataElement& out, int depth, size_t& elements)
{
    // out is cleared first, so its earlier contents are lost even when dereferencing fails
    // partway.
    out.mItems.clear();
    for (const auto& item : source.mItems)
    {
        if (item->mIsList)
        {
            if (depth >= kMaxListDepth)
                return Error(u"List Nested Too Deep");
            if (++elements > kMaxElements)
                return Error(u"Too Many Elements");
            auto list = std::make_unique<ListDataElement>();
            ListDataElement* target = list.get();
            // Stored before it is filled; the pointer stays valid because the list's own object
            // does not move when the vector grows.
            out.mItems.push_back(std::move(list));
            if (!DereferenceLevel(static_cast<const ListDataElement&>(*item), *target, depth + 1, elements))
                return false;
            continue;
        }
        const WString& text = static_cast<const SingleDataElementW&>(*item).mText;
        // Empty tokens are dropped and not counted.
        if (text.empty())
            continue;
        if (IsLiteral(text))
        {
            if (++elements > kMaxElements)
                return Error(u"Too Many Elements");
            // Quoted literals are unquoted; numbers and signed values are copied as written.
            if (text[0] == u'\'' || text[0] == u'"')
                out.mItems.push_back(std::make_unique<SingleDataElementW>(Unquote(text)));
            else
                out.mItems.push_back(item->Clone());
            continue;
        }
        // Any other token is a variable name and must exist.
        const DataElement* value = Dereference(text);
        if (!value)
            return DereferenceFailed(text);
        // A variable holding lists nests them one level deeper each time it
        // is named inside a list, and doubles when named twice: both are
        // bounded before anything is copied.
        int valueDepth = 0;
        elements += CountElements(*value, &valueDepth);
        // Example: at depth 1, a variable whose lists nest 3 deep reaches depth 4.
        if (depth + valueDepth > kMaxListDepth)
            return Error(u"List Nested Too Deep");
        if (elements > kMaxElements)
            return Error(u"Too Many Elements");
        // The value is copied whole and not dereferenced again, so names inside a stored list stay
        // as they were stored.
        out.mItems.push_back(value->Clone());
    }
    return true;
}

bool DescParserW::GetString(const DataElement& value, WString& out)
{
    out.clear();
    if (value.mIsList)
        return false;
    const WString& text = static_cast<const SingleDataElementW&>(value).mText;
    // A token that names a variable gives that variable's text, unquoted; any other token is
    // unquoted itself. A name bound to a list fails.
    if (const DataElement* variable = Dereference(text))
    {
        if (variable->mIsList)
            return false;
        out = Unquote(static_cast<const SingleDataElementW&>(*variable).mText);
        return true;
    }
    out = Unquote(text);
    return true;
}

bool DescParserW::GetStringList(const DataElement& value, std::vector<WString>& out)
{
    out.clear();
    ListDataElement resolved;
    const ListDataElement* list = &resolved;
    // A written list is resolved into resolved. A name must refer to a list variable, whose items
    // are read as stored, without unquoting.
    if (value.mIsList)
    {
        if (!DereferenceList(static_cast<const ListDataElement&>(value), resolved))
            return false;
    }
    else
    {
        const WString& name = static_cast<const SingleDataElementW&>(value).mText;
        const DataElement* variable = Dereference(name);
        if (!variable)
            return DereferenceFailed(name);
        if (!variable->mIsList)
            return false;
        list = static_cast<const ListDataElement*>(variable);
    }
    out.reserve(list->Size());
    for (const auto& item : list->mItems)
    {
        // Any nested list fails the whole result and empties out.
        if (item->mIsList)
        {
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW&>(*item).mText);
    }
    return true;
}

bool DescParserW::GetList(const DataElement& value, ListDataElement& out)
{
    if (value.mIsList)
        return DereferenceList(static_cast<const ListDataElement&>(value), out);
    // Unlike GetStringList, an unknown name fails here without an error message, and a named list
    // is deep-copied as stored.
    const DataElement* variable = Dereference(static_cast<const SingleDataElementW&>(value).mText);
    if (!variable || !variable->mIsList)
        return false;
    out.Assign(static_cast<const ListDataElement&>(*variable));
    return true;
}

namespace {

template <typename Number>
bool ConvertAll(const std::vector<WString>& texts, std::vector<Number>& out, bool (*convert)(const WString&, Number&))
{
    // Stops at the first text that does not convert; numbers converted before it stay in out.
    for (const auto& text : texts)
    {
        Number number{};
        if (!convert(text, number))
            return false;
        out.push_back(number);
    }
    return true;
}

} // namespace

bool DescParserW::GetIntList(const DataElement& value, std::vector<int>& out)
{
    // Cleared first, so after a failure out holds only the numbers before the first bad text.
    out.clear();
    std::vector<WString> texts;
    return GetStringList(value, texts) && ConvertAll(texts, out, &WStrToInt);
}

bool DescParserW::GetFloatList(const DataElement& value, std::vector<float>& out)
{
    out.clear();
    std::vector<WString> texts;
    return GetStringList(value, texts) && ConvertAll(texts, out, &WStrToFloat);
}
