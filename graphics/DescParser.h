#pragma once
// The small command language of font descriptions: a file is cut into
// commands ending at ';', each command into tokens and parenthesised lists.
// Variables made by the description are kept here; what a command does is
// up to the derived interpreter (Execute).
#include "app/StringUtils.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One value of the language: a token or a list of values.
class DataElement
{
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;

    // A deep copy of the value.
    virtual std::unique_ptr<DataElement> Clone() const = 0;

    bool mIsList = false;
};

// A token as written (quote characters included), or a text made by a command.
class SingleDataElementW : public DataElement
{
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(WString text) : DataElement(false), mText(std::move(text)) {}
    std::unique_ptr<DataElement> Clone() const override;

    WString mText;
};

class ListDataElement : public DataElement
{
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    std::unique_ptr<DataElement> Clone() const override;

    // Drops the own items and appends a deep copy of each of the other's.
    void Assign(const ListDataElement& other);
    size_t Size() const { return mItems.size(); }
    const DataElement& operator[](size_t i) const { return *mItems[i]; }

    std::vector<std::unique_ptr<DataElement>> mItems;
};

class DescParserW
{
public:
    // Far beyond any real description. Deeper lists, or more values in one
    // command, one dereferenced list or all variables together, are an error
    // of the description: a hostile file can exhaust neither the stack nor
    // the memory.
    static constexpr int kMaxListDepth = 256;
    static constexpr size_t kMaxElements = 1000000;

    DescParserW() = default;
    virtual ~DescParserW() = default;
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;

    // Every failure passes its message through here; the answer is false.
    virtual bool Error(const WString& message);
    // The variable's value (owned by the parser) or null; names are case-insensitive.
    virtual const DataElement* Dereference(const WString& name) const;
    // Runs one command: the command name token followed by its arguments.
    virtual bool Execute(const ListDataElement& tokens) = 0;

    // Reads and runs a whole description file; true when it was read to its
    // end and every command succeeded. Byte text unless it starts with a
    // UTF-16 byte-order mark.
    bool LoadFile(const std::string& path);
    // Runs a file already in memory, by the same rules.
    bool RunText(std::string_view bytes);
    bool ParseAndExecute(const WString& command);
    bool Tokenize(const WString& text, ListDataElement& out, bool insideList = false);
    bool Tokenize(const WString& text, ListDataElement& out, bool insideList, size_t& position);

    // Begins with a digit, '-', '+' or a quote.
    static bool IsLiteral(const WString& token);
    // Drops the surrounding quotes; a doubled quote stands for one.
    static WString Unquote(const WString& token);
    static WString ToText(const DataElement& value);
    // Copies a list, unquoting tokens and replacing variable names by their values.
    bool DereferenceList(const ListDataElement& source, ListDataElement& out);

    // Argument readers: a literal value, or a variable in its place.
    bool GetString(const DataElement& value, WString& out);
    bool GetStringList(const DataElement& value, std::vector<WString>& out);
    bool GetList(const DataElement& value, ListDataElement& out);
    bool GetIntList(const DataElement& value, std::vector<int>& out);
    bool GetFloatList(const DataElement& value, std::vector<float>& out);

    // Replaces (or makes) a variable; the name is upper-cased. False (with
    // "Too Many Elements", nothing stored) when all variables together would
    // hold more than kMaxElements values.
    bool SetVariable(const WString& name, std::unique_ptr<DataElement> value);
    void RemoveVariable(const WString& name);

    // Values in a value (itself included), and how deeply its lists nest.
    static size_t CountElements(const DataElement& value, int* depth = nullptr);

    WString mCommandText;
    std::map<WString, std::unique_ptr<DataElement>> mVariables;
    // Values held by all variables together.
    size_t mVariableElements = 0;

private:
    bool RunCharacters(std::string_view bytes, bool wide, bool swapped);
    bool DereferenceFailed(const WString& name);
    bool TokenizeLevel(const WString& text, ListDataElement& out, bool insideList, size_t& position, int depth,
                       size_t& elements);
    bool DereferenceLevel(const ListDataElement& source, ListDataElement& out, int depth, size_t& elements);
};
