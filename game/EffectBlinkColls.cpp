/*
 * Plans and plays a glint sweep over the cells whose value is non-zero. BuildGroups turns the grid
 * into ordered groups of cell indexes, one group per anti-diagonal. The constructor places one
 * glint image on the cell of each index. Update plays the groups in order and starts the next
 * group while the current one is in its middle frame. mCurrentGroup and mNextGroup are the only
 * groups that Update and Draw touch.
 */
#include "game/EffectBlinkColls.h"

#include "mosaic/MosaicLayout.h"

std::vector<std::vector<int32_t>> EffectBlinkColls::BuildGroups(const MosaicLayout_t* layout)
{
    std::vector<std::vector<int32_t>> values;
    // A missing layout gives an empty grid and so no groups. A missing cell counts as untouched.
    if (layout)
        for (const auto& row : layout->mGrid)
        {
            std::vector<int32_t>& line = values.emplace_back();
            for (const MosaicItem_t* cell : row)
                line.push_back(cell ? cell->mValue : 0);
        }
    return BuildGroups(values);
}

std::vector<std::vector<int32_t>> EffectBlinkColls::BuildGroups(const std::vector<std::vector<int32_t>>& values)
{
    std::vector<std::vector<int32_t>> groups;
    // The widest row sets the index stride, so index = r × columns + c. In a grid of 2 rows whose
    // widest row is 3, cell (1,2) is index 5.
    const int32_t rows = int32_t(values.size());
    int32_t columns = 0;
    for (const auto& row : values)
        columns = std::max(columns, int32_t(row.size()));
    if (rows == 0 || columns == 0)
        return groups;
    std::vector<uint8_t> marked(size_t(rows) * size_t(columns), 0);
    int32_t lastColumn = -1;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < int32_t(values[size_t(r)].size()); ++c)
            if (values[size_t(r)][size_t(c)] != 0)
            {
                marked[size_t(r * columns + c)] = 1;
                // lastColumn, the rightmost touched column, bounds the first pass. Anti-diagonals
                // starting beyond it are left to the second pass.
                lastColumn = std::max(lastColumn, c);
            }
    // take claims a touched cell once by clearing its mark, so a cell reached by both passes lands
    // in only one group.
    auto take = [&](int32_t r, int32_t c, std::vector<int32_t>& group) {
        const size_t index = size_t(r * columns + c);
        if (marked[index])
        {
            marked[index] = 0;
            group.push_back(int32_t(index));
        }
    };
    // The upper-left triangle, top to bottom within a diagonal.
    for (int32_t d = 0; d <= lastColumn; ++d)
    {
        // For a fully touched 2×3 grid this pass gives [0], then [1,3] for cells (0,1) and (1,0),
        // then [2,4] for cells (0,2) and (1,1).
        std::vector<int32_t> group;
        for (int32_t r = 0; r < rows && d - r >= 0; ++r)
            take(r, d - r, group);
        if (!group.empty())
            groups.push_back(std::move(group));
    }
    // What is left, bottom to top within a diagonal, collected from the
    // right and appended from the left.
    std::vector<std::vector<int32_t>> rest;
    for (int32_t c0 = columns - 1; c0 >= 0; --c0)
    {
        std::vector<int32_t> group;
        for (int32_t k = 0; rows - 1 - k >= 0 && c0 + k < columns; ++k)
            take(rows - 1 - k, c0 + k, group);
        if (!group.empty())
            rest.push_back(std::move(group));
    }
    // In the 2×3 example only cell (1,2) is left, and the pass from column 2 collects [5], so the
    // groups are [0], [1,3], [2,4], [5]. Anti-diagonals with no touched cells leave no empty
    // group.
    for (auto it = rest.rbegin(); it != rest.rend(); ++it)
        groups.push_back(std::move(*it));
    return groups;
}

EffectBlinkColls::EffectBlinkColls(MosaicLayout_t* layout) : mLayout(layout), mGroups(BuildGroups(layout))
{
    // Computed the same way as in BuildGroups, so index / columns and index % columns give back
    // the row and the column. A null layout yields no groups, so the loop that dereferences it
    // never runs.
    int32_t columns = 0;
    if (layout)
        for (const auto& row : layout->mGrid)
            columns = std::max(columns, int32_t(row.size()));
    for (const auto& group : mGroups)
    {
        std::vector<std::unique_ptr<TCadrImage>> glints;
        for (int32_t index : group)
        {
            const MosaicItem_t* cell = layout->Cell(index / columns, index % columns);
            auto glint = std::make_unique<TCadrImage>();
            glint->mImage.SetImage(kGlintPicture);
            glint->Setup(0.001f, kGlintFrames, kGlintSize, kGlintSize);
            // Each glint is drawn additively and reports the end of its cycles to this object.
            glint->mImage.mParams.mBlend = kBlendAdd;
            glint->mImage.SetPosition(float(cell ? cell->mX : 0), float(cell ? cell->mY : 0), 0);
            glint->mListener = this;
            glints.push_back(std::move(glint));
        }
        mGlints.push_back(std::move(glints));
    }
    // With no touched cells the effect is finished from the start and no glint plays.
    if (mGroups.empty())
    {
        mFinished = true;
        return;
    }
    StartGroup(0, false);
}

EffectBlinkColls::~EffectBlinkColls() = default;

void EffectBlinkColls::StartGroup(int32_t group, bool onlyIdle)
{
    // Out-of-range groups are ignored. With onlyIdle set, a glint that is already playing is not
    // restarted.
    if (group < 0 || group > LastGroup())
        return;
    for (auto& glint : mGlints[size_t(group)])
        if (!onlyIdle || !glint->mPlaying)
            glint->Play(1);
}

void EffectBlinkColls::OnCadrImageCycle(TCadrImage& glint)
{
    // A glint hides when its cycle ends, so a group that has played leaves nothing on screen.
    glint.SetVisible(false);
}

void EffectBlinkColls::Draw(float parentAlpha)
{
    if (mGroups.empty())
        return;
    for (auto& glint : mGlints[size_t(mCurrentGroup)])
        glint->Draw(parentAlpha);
    // A value of 0 for mNextGroup means no next group, since group 0 is only ever the current
    // group.
    if (mNextGroup != 0 && mNextGroup <= LastGroup())
        for (auto& glint : mGlints[size_t(mNextGroup)])
            glint->Draw(parentAlpha);
}

bool EffectBlinkColls::Update(float dt)
{
    if (mFinished)
        return true;
    bool allDone = true;
    bool allAtFive = true;
    for (auto& glint : mGlints[size_t(mCurrentGroup)])
    {
        // The Update call comes first in the expression, so every glint advances even after
        // allDone has turned false.
        allDone = glint->Update(dt) && allDone;
        allAtFive = allAtFive && glint->mFrame == 5;
    }
    mFinished = mCurrentGroup == LastGroup() && allDone;
    // The current group steps by two because the odd group in between was already started as the
    // next group: current 0 with next 1, then current 2 with next 3, and so on.
    if (!mFinished && allDone && mCurrentGroup + 2 <= LastGroup())
    {
        mCurrentGroup += 2;
        StartGroup(mCurrentGroup, false);
    }
    // Frame 5 is the middle of the nine frames. While every current glint shows it, the next group
    // is started with idle glints only, so repeated frames do not restart glints that are already
    // playing.
    if (!mFinished && allAtFive)
    {
        mNextGroup = mCurrentGroup + 1;
        StartGroup(mNextGroup, true);
    }
    // The next group's glints advance here, apart from the current group, and do not affect
    // allDone.
    if (mNextGroup != 0 && mNextGroup <= LastGroup())
        for (auto& glint : mGlints[size_t(mNextGroup)])
            glint->Update(dt);
    return mFinished;
}
