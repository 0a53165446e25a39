#pragma once
// The small records of "stages.xml": picture frames, secret records,
// backgrounds and the tileset rule of a game type.
#include "app/Xml.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <string>
#include <vector>

class TFrameInfo
{
public:
    // Positions both pictures; their textures come with LoadFrameImages (frame).
    void Load(const TXmlElement* element);

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mXBack = 0;
    int32_t mYBack = 0;
    std::string mFrame;
    std::string mId;
    StaticImage mFrameImage;
    StaticImage mBackImage;
};

class TSecretLevelInfo
{
public:
    void Load(const TXmlElement* element);

    std::vector<std::string> mSecretTileset;
    std::vector<std::string> mSecrets;
    std::vector<TIntPoint> mSecretPoints;
    std::string mFramePocket;
    std::string mInfo;
};

class TBackInfo
{
public:
    void Load(const TXmlElement* element);

    std::string mBack;
    std::string mHero;
};

class TGameTypeTilesets
{
public:
    void Load(const TXmlElement* element);

    int32_t mGameType = 0;
    bool mCanChange = false;
    bool mNeedReshuffle = false;
    std::vector<std::string> mTilesets;
};
