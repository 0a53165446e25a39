#pragma once
// The window that ends a won level: the finished picture in its frame, three
// star places filled one by one with glowing stars, and the buttons repeat,
// main menu and next level, whose ids close it as its result.
#include "graphics/ObjectsManager.h"
#include "graphics/StaticImage.h"
#include "ui/FlyWindow.h"
#include "ui/MyButton.h"

#include <array>
#include <cstdint>
#include <string>

class TLevelInfoMosaic;
class TMyImage;


// What the board hands the window when a level ends.
struct TLevelSummary
{
    uint8_t won = 1;
    int32_t stars = 0;
    // The level's file name without folder and extension.
    std::string layoutName;
    // 0 normal, 1 big, 2 big15; any other value counts as big15.
    int32_t previewType = 1;
};

// Award states.
enum : int32_t
{
    kAwardNone = 0,
    kAwardRunning = 2,
    kAwardDone = 3,
    kAwardCreated = 4,
};

class TLevelCompleteWindow : public TFlyWindow
{
public:
    static constexpr const char* kStarPicture = "textures/gui/levelcomplete/star";
    static constexpr const char* kStarShapePicture = "textures/gui/levelcomplete/starshape";

    TLevelCompleteWindow(const TLevelSummary& summary, const TLevelInfoMosaic* level, TFlyWindowListener* listener);
    ~TLevelCompleteWindow() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawAfterChildren() override {}
    void OnShown(TMyWindow* window, int32_t id) override;
    void OnClosing(TMyWindow* window, int32_t id) override;

    // The preview size the children are picked by: 0, 1 or 2.
    static int32_t PreviewSize(int32_t previewType) { return previewType == 0 || previewType == 1 ? previewType : 2; }

    // The last stage is finished: there is no next level to go to.
    void DisableNextLevel();

    TMyButton* mNextLevelButton = nullptr;
    TMyImage* mPicture = nullptr;
    int32_t mAwardState = kAwardCreated;
    uint8_t mWon = 0;
    int32_t mStarCount = 0;
    std::string mLayoutName;
    int32_t mPreviewType = 0;
    int32_t mAwarded = 0;
    std::array<StaticImage, 3> mStarShapes;
    std::array<StaticImage, 3> mStars;
    float mAwardInterval = 0.5f;
    float mAwardDelay = 0.0f;
    ObjectsManager mGlows;

private:
    void AwardStar();
};
