/*
 * Keeps one heap-allocated list of image names read from an XML file, plus the images loaded for
 * them. Load creates the instance, LoadImages fills the images in name order and reports each one
 * to an optional listener, and Shutdown or Destroy frees the list.
 */
#include "graphics/PreloadList.h"

#include "app/Xml.h"

TPreloadList* TPreloadList::sInstance = nullptr;

void TPreloadList::Load(const std::string& path)
{
    if (sInstance)
    {
        sInstance->Clear();
        sInstance->Destroy();
    }
    // The new instance is made before the file is read, so Instance is non-null after any Load,
    // even when the file cannot be read (the list is then empty).
    sInstance = new TPreloadList();
    TXmlElement* root = XmlLoadShared(path);
    if (!root)
        return;
    std::vector<TXmlElement*> items;
    XmlGetChildren(root, "item", items);
    for (const TXmlElement* item : items)
        sInstance->mNames.push_back(XmlGetString(item, "name", ""));
    XmlFreeShared();
}

void TPreloadList::Shutdown()
{
    if (!sInstance)
        return;
    sInstance->Clear();
    sInstance->Destroy();
}

int TPreloadList::LoadImages()
{
    const int count = int(mNames.size());
    mImages.clear();
    mImages.resize(mNames.size());
    for (int i = 0; i < count; ++i)
    {
        mImages[size_t(i)].SetImage(mNames[size_t(i)]);
        if (mListener)
            mListener->OnImageLoaded(i, count);
    }
    return count;
}

void TPreloadList::Clear()
{
    mImages.clear();
    mNames.clear();
}

void TPreloadList::Destroy()
{
    if (sInstance == this)
        sInstance = nullptr;
    delete this;
}
