#pragma once
// A glint sweeping over the picture's touched cells, anti-diagonal by
// anti-diagonal from the top-left corner: each group starts when the one
// before shows its middle frame.
#include "graphics/CadrImage.h"
#include "graphics/DrawObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class MosaicLayout_t;

class EffectBlinkColls : public DrawObject, public TCadrImageListener
{
public:
    static constexpr const char* kGlintPicture = "textures/items/cellblink";
    static constexpr int32_t kGlintFrames = 9;
    static constexpr int32_t kGlintSize = 40;

    explicit EffectBlinkColls(MosaicLayout_t* layout);
    ~EffectBlinkColls() override;

    // Cell indexes (row x column count + column) of the touched (non-zero)
    // cells of a grid of recorded values, grouped by anti-diagonal in sweep
    // order. Rows may be shorter than the widest.
    static std::vector<std::vector<int32_t>> BuildGroups(const std::vector<std::vector<int32_t>>& values);
    static std::vector<std::vector<int32_t>> BuildGroups(const MosaicLayout_t* layout);

    void OnCadrImageCycle(TCadrImage& glint) override;
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;

    MosaicLayout_t* mLayout = nullptr;
    std::vector<std::vector<int32_t>> mGroups;
    std::vector<std::vector<std::unique_ptr<TCadrImage>>> mGlints;
    int32_t mCurrentGroup = 0;
    int32_t mNextGroup = 0;

private:
    void StartGroup(int32_t group, bool onlyIdle);
    int32_t LastGroup() const { return int32_t(mGroups.size()) - 1; }
};
