#pragma once
// Reads one ui description file into object descriptors and named styles,
// lets each descriptor take values from its style and answers lookups by
// name. The global holder carries "ui/interface.xml", whose styles every
// other file may use.
#include "app/Xml.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TUIBaseBox;
class TUIStyle;

class TUIInfoHolder
{
public:
    static TUIInfoHolder& Global();

    TUIInfoHolder() = default;
    TUIInfoHolder(const TUIInfoHolder&) = delete;
    TUIInfoHolder& operator=(const TUIInfoHolder&) = delete;
    virtual ~TUIInfoHolder();
    // A new descriptor for an object "type" word, or null for an unknown word.
    virtual TUIBaseBox* CreateInfo(const std::string& type);
    // A new style for a style "type" word, or null for an unknown word.
    virtual TUIStyle* CreateStyle(const std::string& type);

    // Adds the styles, then the objects, of a root element; null does nothing.
    void Load(const TXmlElement* root);
    // Reads a ui file through the file layer; false when it gave no root.
    bool LoadFile(const std::string& path);
    // Parses the bytes of a ui file (the form a fuzzer feeds); false when
    // they are not a document with a root element.
    bool LoadBytes(const char* data, size_t size);
    TUIBaseBox* FindInfo(const std::string& name) const;
    const TUIStyle* FindStyle(const std::string& name) const;
    void Clear();

    std::vector<TUIBaseBox*> mInfos;
    std::map<std::string, TUIStyle*> mStyles;
    // The description's path, for the name probe; "" when read from bytes.
    std::string mFile;
};

// The holder of the select-user window, which also knows the selectable
// text rows.
class TUIInfoHolderSelectUser : public TUIInfoHolder
{
public:
    TUIBaseBox* CreateInfo(const std::string& type) override;
    TUIStyle* CreateStyle(const std::string& type) override;
};
