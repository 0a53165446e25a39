#pragma once
// The images of "resources.xml", loaded at start-up and held for the whole
// run so that the screens never wait for them.
#include "graphics/StaticImage.h"

#include <string>
#include <vector>

class TPreloadListener
{
public:
    virtual ~TPreloadListener() = default;
    virtual void OnImageLoaded(int index, int count) = 0;
};

class TPreloadList
{
public:
    // The singleton; null until Load.
    static TPreloadList* Instance() { return sInstance; }
    // Replaces the list with the "name" of every "item" child of the root.
    static void Load(const std::string& path);
    // Clear and Destroy of the singleton, if any (at shut-down).
    static void Shutdown();

    // Loads one image per name, in order; answers the number of names.
    int LoadImages();
    // Destroys every image (releasing its texture) and empties both arrays.
    void Clear();
    // Frees the list itself and resets the singleton pointer.
    void Destroy();

    TPreloadListener* mListener = nullptr;
    std::vector<std::string> mNames;
    std::vector<StaticImage> mImages;

private:
    TPreloadList() = default;
    static TPreloadList* sInstance;
};
