/*
 * Owns the descriptors and styles read from ui description elements and maps type words to new
 * objects. Load reads every style child first, then every object child, so an object may name a
 * style that appears later in the file. Each object is made by the virtual CreateInfo, loaded, and
 * styled from this holder's styles or else the global holder's; it is then named and stored. The
 * holder deletes everything it stores in Clear and in the destructor, so pointers from FindInfo
 * and FindStyle are valid only until then.
 */
#include "ui/UIInfoHolder.h"

#include "ui/NameProbe.h"

#include "ui/UIBaseBox.h"
#include "ui/UIBoxInfo.h"
#include "ui/UIButtonInfo.h"
#include "ui/UIStyle.h"
#include "ui/UITextInfo.h"
#include "ui/UIWindowInfo.h"

TUIInfoHolder& TUIInfoHolder::Global()
{
    // Function-local static, built on first use. Its destructor frees its contents at program
    // exit.
    static TUIInfoHolder holder;
    return holder;
}

TUIInfoHolder::~TUIInfoHolder()
{
    Clear();
}

// Leaves the holder empty and reusable; mFile is kept.
void TUIInfoHolder::Clear()
{
    for (TUIBaseBox* info : mInfos)
        delete info;
    mInfos.clear();
    for (auto& [name, style] : mStyles)
        delete style;
    mStyles.clear();
}

// "rect" and an empty word both give a plain box. An unknown word gives null, which Load skips.
TUIBaseBox* TUIInfoHolder::CreateInfo(const std::string& type)
{
    if (type == "image")
        return new TUIMyImage();
    if (type == "button")
        return new TUIMyButton();
    if (type == "hintbox")
        return new TUIHintBox();
    if (type == "backbox")
        return new TUIBackBox();
    if (type == "taskbox")
        return new TUITaskBox();
    if (type == "listbox")
        return new TUIListBox();
    if (type == "toolholder")
        return new TUIToolHolder();
    if (type == "regenerbutton2")
        return new TUIRegenerateButton2Info();
    if (type == "text")
        return new TUIText();
    if (type == "imagetext")
        return new TUIImageText();
    if (type == "tutorialwindow")
        return new TUITutorialWindow();
    if (type == "tutorial")
        return new TUITutorial();
    if (type == "window")
        return new TUIClassicWindow();
    if (type == "flywindow")
        return new TUIFlyWindow();
    if (type == "slider")
        return new TUIBaseSlider();
    if (type == "edit")
        return new TUIEdit();
    if (type == "rect" || type.empty())
        return new TUIBaseBox();
    if (type == "regenervideobutton2")
        return new TRegenerateVideoButton2Info();
    if (type == "lockinterfbtn")
        return new TUILockInterfButton();
    return nullptr;
}

TUIStyle* TUIInfoHolder::CreateStyle(const std::string& type)
{
    // An untyped style has the Plain kind, so descriptors that check the kind take nothing
    // kind-specific from it.
    if (type.empty())
        return new TUIStyle();
    if (type == "text")
        return new TUITextStyle();
    if (type == "button")
        return new TUIButtonStyle();
    if (type == "slider")
        return new TUISliderStyle();
    return nullptr;
}

void TUIInfoHolder::Load(const TXmlElement* root)
{
    if (!root)
        return;
    // Every style of the file is known before the first object is read.
    for (const TXmlElement* e = root->FirstChildElement("style"); e; e = e->NextSiblingElement("style"))
    {
        const std::string name = XmlGetString(e, "name", "");
        // A style with an unknown type word is skipped, and its name stays free for a later style.
        TUIStyle* style = CreateStyle(XmlGetString(e, "type", ""));
        if (!style)
            continue;
        style->Load(e);
        // The first style of a name keeps it.
        if (!mStyles.emplace(name, style).second)
            delete style;
    }
    for (const TXmlElement* e = root->FirstChildElement("object"); e; e = e->NextSiblingElement("object"))
    {
        const std::string name = XmlGetString(e, "name", "");
        TUIBaseBox* info = CreateInfo(XmlGetString(e, "type", ""));
        if (!info)
            continue;
        info->Load(e);
        // The lookup happens after Load, so mStyleName comes from the element. A style name found
        // nowhere is ignored without a message.
        if (!info->mStyleName.empty())
        {
            const TUIStyle* style = FindStyle(info->mStyleName);
            // Falls back to the global holder's styles. The this check stops the global holder
            // from searching its own map twice.
            if (!style && this != &Global())
                style = Global().FindStyle(info->mStyleName);
            if (style)
                info->ApplyStyle(*style);
        }
        // The name is set after ApplyStyle, so a style cannot change it. Duplicate names are all
        // stored, and FindInfo returns the first one.
        info->mName = name;
        mInfos.push_back(info);
    }
}

bool TUIInfoHolder::LoadFile(const std::string& path)
{
    // Stored even when the file then fails to load.
    mFile = path;
    const TXmlElement* root = XmlLoadShared(path);
    Load(root);
    // The shared document is freed right after Load, so nothing may keep its elements past this
    // call.
    XmlFreeShared();
    return root != nullptr;
}

bool TUIInfoHolder::LoadBytes(const char* data, size_t size)
{
    TXmlDocument document;
    // Null data or a parse error returns false with the holder unchanged.
    if (!data || document.Parse(data, size) != tinyxml2::XML_SUCCESS)
        return false;
    const TXmlElement* root = document.FirstChildElement();
    Load(root);
    return root != nullptr;
}

TUIBaseBox* TUIInfoHolder::FindInfo(const std::string& name) const
{
    // Reports every lookup to the name probe with the file path, whether or not the name is found.
    ProbeName(mFile, name);
    for (TUIBaseBox* info : mInfos)
        if (info->mName == name)
            return info;
    return nullptr;
}

const TUIStyle* TUIInfoHolder::FindStyle(const std::string& name) const
{
    auto it = mStyles.find(name);
    return it == mStyles.end() ? nullptr : it->second;
}

TUIBaseBox* TUIInfoHolderSelectUser::CreateInfo(const std::string& type)
{
    // Checked before the base words, so this holder adds one type and leaves every other word to
    // the base.
    if (type == "textselectuser")
        return new TUITextSelected();
    return TUIInfoHolder::CreateInfo(type);
}

TUIStyle* TUIInfoHolderSelectUser::CreateStyle(const std::string& type)
{
    if (type == "textselectuser")
        return new TUISelectedTextStyle();
    return TUIInfoHolder::CreateStyle(type);
}
