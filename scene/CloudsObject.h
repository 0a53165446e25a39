#pragma once
// A background picture with up to two seamless strips that scroll endlessly
// inside a rectangle, sideways or vertically.
#include "graphics/StaticImage.h"
#include "scene/Object.h"

#include <array>
#include <cstdint>
#include <string>

struct TCloudsRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

class TCloudsObject : public TObject
{
public:
    TCloudsObject();
    ~TCloudsObject() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    // The described rectangle, speeds and direction become the running ones;
    // the strips keep their scroll positions.
    void ApplySettings();

    std::string mBackName;
    std::array<std::string, 2> mLayerNames;
    std::array<float, 2> mSpeeds{0.0f, 0.0f};
    bool mUp = false;
    TCloudsRect mRect;
    StaticImage mBack;
    std::array<StaticImage, 2> mLayers;
    TCloudsRect mRunRect;
    std::array<float, 2> mRunSpeeds{0.0f, 0.0f};
    std::array<float, 2> mOffsets{0.0f, 0.0f};
    bool mRunUp = false;
    bool mClip = true;
};
