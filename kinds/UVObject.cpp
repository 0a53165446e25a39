/*
 * Splits a window in texture units into cells at whole-number boundaries and draws each cell as
 * one source-rectangle copy of the picture, rotated about the picture's position. TUVObject reads
 * its window once from the description; TUVSpinObject moves V by a scroll value on each update and
 * restarts the scroll when it ends, so Draw rebuilds the cells from the current window every
 * frame.
 */
#include "kinds/UVObject.h"

#include "app/Log.h"
#include "graphics/StaticImage.h"

#include <cmath>

void BuildUVCuts(float from, float to, std::vector<float>& cuts)
{
    cuts.clear();
    // Written as negated comparisons so a NaN bound, for which every comparison is false, also
    // yields no cuts.
    if (!(from < to) || !(to - from <= kMaxUVSpan))
        return;
    // Example: from 0.5 to 2.25 gives next 1 and 2 below the end, so the cuts are 0.5, 1, 2, 2.25
    // and three cells.
    cuts.push_back(from);
    // Whole numbers are counted in double and at most once per unit of span:
    // far from zero a float step of one is lost and would never reach the end.
    const double end = double(to);
    double next = std::floor(double(from)) + 1.0;
    // The step count caps the loop at kMaxUVSpan + 1 rounds, and a whole number within 0.000001 of
    // the end is not cut, so no sliver cell is made there.
    for (int step = 0; step <= int(kMaxUVSpan) && next < end && !(std::fabs(next - end) < 0.000001);
         ++step, next += 1.0)
    {
        // There neighbouring whole numbers also round to one float: no empty cells.
        const float cut = float(next);
        // A cut equal to the previous one is skipped.
        if (cut > cuts.back() && cut < to)
            cuts.push_back(cut);
    }
    cuts.push_back(to);
}

void BuildUVCells(float u1, float v1, float u2, float v2, float w, float h, std::vector<float>& cutsU,
                  std::vector<float>& cutsV, std::vector<TUVCell>& cells)
{
    cells.clear();
    BuildUVCuts(u1, u2, cutsU);
    BuildUVCuts(v1, v2, cutsV);
    for (size_t i = 0; i + 1 < cutsU.size(); ++i)
    {
        const float ua = cutsU[i];
        const float ub = cutsU[i + 1];
        for (size_t j = 0; j + 1 < cutsV.size(); ++j)
        {
            const float va = cutsV[j];
            const float vb = cutsV[j + 1];
            TUVCell cell;
            // The source starts at the fractional part: u 1.25 on a 64-texel picture starts at
            // texel 16.
            cell.srcX = (ua - std::floor(ua)) * w;
            cell.srcY = (va - std::floor(va)) * h;
            cell.srcW = (ub - ua) * w;
            cell.srcH = (vb - va) * h;
            // Offset from the window's start: with u1 0.5 and w 64, the cell from 1 to 2 sits 32
            // points right and takes 64 texels from texel 0.
            cell.dx = (ua - u1) * w;
            cell.dy = (va - v1) * h;
            cells.push_back(cell);
        }
    }
}

TObjectKind TUVObject::GetKind() const
{
    return 57;
}

void TUVObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mU1 = XmlGetFloat(element, "u1", 0.0f);
    mV1 = XmlGetFloat(element, "v1", 0.0f);
    mU2 = XmlGetFloat(element, "u2", 1.0f);
    mV2 = XmlGetFloat(element, "v2", 1.0f);
    if (!(mU2 - mU1 <= kMaxUVSpan) || !(mV2 - mV1 <= kMaxUVSpan))
        LOG("uv object %s: window %g..%g x %g..%g is wider than %g units, not drawn", mName.c_str(), double(mU1),
            double(mU2), double(mV1), double(mV2), double(kMaxUVSpan));
}

void TUVObject::Draw(float)
{
    // No picture or no texture yet means nothing is drawn.
    if (!mVisible || !mImage || !mImage->GetTexture())
        return;
    StaticImage& image = *mImage;
    const float w = float(image.GetWidth());
    const float h = float(image.GetHeight());
    // Rebuilt on every draw, since the spinning kind changes V between frames.
    BuildUVCells(mU1, mV1, mU2, mV2, w, h, mCutsU, mCutsV, mCells);
    if (mCells.empty())
        return;
    const float x = std::trunc(image.GetX());
    const float y = std::trunc(image.GetY());
    // Each cell offset is turned by mAngle about the base point: x + dx·cos − dy·sin, y + dy·cos +
    // dx·sin.
    const float c = std::cos(mAngle);
    const float s = std::sin(mAngle);
    for (const TUVCell& cell : mCells)
    {
        // The one picture is reused for every cell by changing its source rectangle and place
        // before each draw.
        image.mParams.SetSourceRect(cell.srcX, cell.srcY, cell.srcW, cell.srcH);
        image.SetPosition(x + cell.dx * c - cell.dy * s, y + cell.dy * c + cell.dx * s, 0);
        image.Draw(1.0f);
    }
    // Afterwards the source rectangle is turned off and cleared and the picture is put back at the
    // truncated base, so other draws of it show the whole picture.
    image.mParams.mFlags &= ~kDrawSourceRect;
    image.mParams.mSrcX = image.mParams.mSrcY = image.mParams.mSrcW = image.mParams.mSrcH = 0.0f;
    image.SetPosition(x, y, 0);
}

TObjectKind TUVSpinObject::GetKind() const
{
    return 59;
}

void TUVSpinObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TUVObject::LoadDescription(element, folder);
    // Seconds per scroll cycle, and an optional delay before the first cycle.
    mTime = XmlGetFloat(element, "time", 15.0f);
    mStartTime = XmlGetFloat(element, "stime", 0.0f);
    mAscending = XmlGetBool(element, "asc", true);
    // The described window is kept so each update sets V from it plus the scroll, instead of
    // adding onto the last frame's V.
    mBaseV1 = mV1;
    mBaseV2 = mV2;
    // With no delay the timer is not started and Update goes straight to the scroll.
    if (mStartTime > 0.0f)
        mStartTimer.Start(mStartTime);
}

void TUVSpinObject::StartCycle()
{
    // One cycle runs from 0 to 1 (or to -1 when "asc" is false) over |time| seconds, and one unit
    // is the picture's full height, so a cycle moves the window by exactly one repeat.
    mScroll.Set(0.0f, mAscending ? 1.0f : -1.0f, std::fabs(mTime), true);
}

bool TUVSpinObject::Update(float dt)
{
    TObject::Update(dt);
    if (mStartTimer.mActive)
    {
        mStartTimer.Update(dt);
        // The cycle starts on the update that ends the delay; that update does not scroll.
        if (!mStartTimer.mActive)
            StartCycle();
        return false;
    }
    mScroll.Update(dt);
    // Example: a described window of 0..1 and a scroll of 0.4 gives 0.4..1.4, drawn as two cells.
    mV1 = mBaseV1 + mScroll.mCurrent;
    mV2 = mBaseV2 + mScroll.mCurrent;
    // The picture repeats, so the jump back to the base at each new cycle
    // does not show.
    if (mScroll.mFinished)
        StartCycle();
    return false;
}
