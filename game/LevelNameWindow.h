#pragma once
// The fly window that opens every level: stage and level numbers, the game
// type, and the three star goals at the player's difficulty. When it closes
// the board starts the level.
#include "ui/FlyWindow.h"

#include <array>
#include <cstdint>
#include <string>

class TLevelInfoMosaic;
class TSimpleTextImage;
struct TMosaicLevelResult;

inline constexpr int32_t kLevelNameWindowId = 311;

class TLevelNameWindow : public TFlyWindow
{
public:
    explicit TLevelNameWindow(TFlyWindowListener* listener);
    ~TLevelNameWindow() override = default;

    // Numbers are 1-based; a missing child is skipped, a child without a
    // known star keeps its descriptor text.
    void SetLevelInfo(int32_t stageNumber, int32_t levelNumber, const std::string& gameTypeKey,
                      const TLevelInfoMosaic* level, const TMosaicLevelResult& result);

    TSimpleTextImage* mStageCaption = nullptr;
    TSimpleTextImage* mGameTypeCaption = nullptr;
    std::array<TSimpleTextImage*, 3> mStarDescriptions{};
};
