#include "scene/CadrObject.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "common/ClampToInt.h"
#include "graphics/Texture.h"
#include "media/SoundManager.h"

#include <cmath>

TCadrObject::TCadrObject()
{
    mActive = true;
}

TCadrObject::~TCadrObject() = default;

void TCadrObject::PlaceFrames()
{
    if (mCadr)
        PlaceFramesAt(GetX(), GetY());
}

void TCadrObject::PlaceFramesAt(float x, float y)
{
    StaticImage& picture = mCadr->mImage;
    // Whole pixels; a position drifted past int is held, not converted wild.
    float px = float(ClampToInt32(x));
    float py = float(ClampToInt32(y));
    // A turned strip pivots on its frame's centre, and a pivoted picture is
    // placed by that centre: shift it so the frame's corner stays put.
    if (picture.mCustomCentre)
    {
        px += (picture.mParams.mCentreX - picture.mParams.mSrcX) * picture.mScaleX;
        py += (picture.mParams.mCentreY - picture.mParams.mSrcY) * picture.mScaleY;
    }
    picture.SetPosition(px, py, 0);
}

void TCadrObject::Draw(float parentAlpha)
{
    if (!mVisible)
        return;
    TObject::Draw(parentAlpha);
    if (mCadr)
        mCadr->Draw(mAlpha * parentAlpha);
}

bool TCadrObject::Update(float dt)
{
    TObject::Update(dt);
    if (mCadr)
    {
        mCadr->Update(dt);
        // Unturned, the strip keeps its corner as its position.
        if (mAngle != 0.0f || mCadr->GetAngle() != 0.0f)
            mCadr->SetAngle(mAngle);
        PlaceFrames();
    }
    return false;
}

void TCadrObject::SetPosition(float x, float y, int32_t moveChildren)
{
    if (mCadr)
        PlaceFramesAt(x, y);
    TObject::SetPosition(x, y, moveChildren);
}

TObjectKind TCadrObject::GetKind() const
{
    return 18;
}

void TCadrObject::LoadTextures()
{
    TObject::LoadTextures();
    if (!mCadr)
        return;
    LoadPicture(mCadr->mImage, mCadr->mFileName);
    // The frames were laid out from "tw" before the picture was known; the
    // picture's own width decides how many frames stand in a row.
    if (mCadr->mImage.GetTexture())
    {
        mCadr->mFrames.clear();
        mCadr->SetFrame(mCadr->mFrame);
    }
}

void TCadrObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    if (mCadr)
        mCadr->mImage.ReleaseTexture();
}

void TCadrObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    if (mCadr)
        mCadr->LoadState(buffer);
    else
    {
        // The record keeps its length without a strip: read into a stand-in.
        TCadrImage unused;
        unused.LoadState(buffer);
    }
}

void TCadrObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    if (mCadr)
        mCadr->SaveState(buffer);
    else
        TCadrImage().SaveState(buffer);
}

void TCadrObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    const bool useFolder = XmlGetBool(e, "udf", true);
    const std::string anim = XmlGetString(e, "anim", "");
    // Without "anim" there is no strip to load (the folder alone is no picture).
    std::string fileName;
    if (!anim.empty())
        fileName = useFolder ? folder + anim : anim;
    const int frames = XmlGetInt(e, "frames", -1);
    const int sheetWidth = XmlGetInt(e, "tw", 0);
    const int sheetHeight = XmlGetInt(e, "th", 0);
    const float speed = XmlGetFloat(e, "speed", 0.0f);
    mAnimSound = XmlGetString(e, "anim_sound", "");
    TCadrImage* image = nullptr;
    if (XmlGetBool(e, "timed", false))
    {
        auto* timed = new TTimeCadrImage();
        timed->Load(e);
        image = timed;
    }
    else
        image = new TCadrImage();
    mCadr = image;
    mCadr->mStayOnLast = XmlGetBool(e, "stayonlastcadr", false);
    mLoops = XmlGetInt(e, "loop", -1);
    // A strip needs at least one frame: without a count it shows one still frame.
    int frameCount = frames;
    if (frameCount < 1)
    {
        LOG("cadrobj %s: frames %d, shown as one still frame", mName.c_str(), frames);
        frameCount = 1;
    }
    mCadr->mSheetWidth = sheetWidth;
    mCadr->mSheetHeight = sheetHeight;
    mCadr->mFileName = fileName;
    mCadr->Setup(speed, frameCount, GetWidth(), GetHeight());
    PlaceFrames();
    mCadr->SetScale(mScaleX);
}

void TCadrObject::OnAfterShow()
{
    if (mActive)
        Activate(0, 0, 0);
}

void TCadrObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mActive = true;
    if (mCadr)
        mCadr->Play(mLoops);
    // Existing only: after shut-down there is no manager, and scene code
    // never makes one.
    if (!mAnimSound.empty())
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->PlaySound(mAnimSound);
}

void TCadrObject::Deactivate(int stage, int x, int y)
{
    TObject::Deactivate(stage, x, y);
    mActive = false;
    if (mCadr)
        mCadr->Stop();
    if (!mAnimSound.empty())
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->StopSound(mAnimSound);
}
