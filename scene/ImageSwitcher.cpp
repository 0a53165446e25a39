/*
 * Gives the two-picture switch a two-byte save state, a settable flag, a shown toggle and the
 * centre of its first picture.
 */
#include "scene/ImageSwitcher.h"

#include "app/BaseBuffer.h"

#include <cmath>

TSaveable::~TSaveable() = default;

void TSaveable::LoadState(TBaseBuffer&) {}

void TSaveable::SaveState(TBaseBuffer&) {}

TImageSwitcher::~TImageSwitcher() = default;

void TImageSwitcher::LoadState(TBaseBuffer& buffer)
{
    // Any nonzero byte reads back as true.
    mShown = buffer.ReadByte() != 0;
    mFlag = buffer.ReadByte() != 0;
}

void TImageSwitcher::SaveState(TBaseBuffer& buffer)
{
    buffer.WriteBool(mShown);
    buffer.WriteBool(mFlag);
}

void TImageSwitcher::SetFlag(bool flag)
{
    mFlag = flag;
}

bool TImageSwitcher::GetFlag() const
{
    return mFlag;
}

TIntPoint TImageSwitcher::GetCentre() const
{
    const StaticImage& first = mImages[0];
    // The position is truncated before half the size is added: x 10.7 and width 21 give 10 + 10 =
    // 20.
    return {int(std::trunc(first.GetX())) + first.GetWidth() / 2, int(std::trunc(first.GetY())) + first.GetHeight() / 2};
}

bool TImageSwitcher::Toggle()
{
    mShown = !mShown;
    return true;
}
