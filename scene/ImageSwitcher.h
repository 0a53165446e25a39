#pragma once
// Objects that keep a small state of their own in a save, and the
// two-picture switch that the text-info kind shows.
#include "app/Xml.h"
#include "graphics/StaticImage.h"

#include <array>
#include <string>

class TBaseBuffer;

class TSaveable
{
public:
    virtual ~TSaveable();
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void SaveState(TBaseBuffer& buffer);
};

class TMinigameTool : public TSaveable
{
};

class TImageSwitcher : public TMinigameTool
{
public:
    ~TImageSwitcher() override;
    // Shown, then flag: one byte each.
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;

    void SetFlag(bool flag);
    bool GetFlag() const;
    // The first picture's centre in whole points.
    TIntPoint GetCentre() const;
    // Flips which picture is shown; always true.
    bool Toggle();

    std::array<StaticImage, 2> mImages;
    bool mShown = false;
    bool mFlag = false;
};
