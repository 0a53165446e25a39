#include "rooms/Pocket.h"

#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"

TPocket::TPocket()
{
    // A room shows the back hint; a pocket only when its element asks.
    mCanShowBackHint = false;
}

int TPocket::GetKind() const
{
    return 8;
}

void TPocket::ReadDescription(const TXmlElement* element)
{
    TRoom::ReadDescription(element);
    if (!element)
        return;
    mShowSound = XmlGetString(element, "showsound", "showpocket");
    mHideSound = XmlGetString(element, "hidesound", "hidepocket");
    mLoadTexturesOnLoadOwner = XmlGetBool(element, "loadtexturesonloadowner", mLoadTexturesOnLoadOwner);
    mToolsToClosePocket.clear();
    XmlGetStringList(element, "toolstoclosepocket", ',', mToolsToClosePocket);
    mBoxObj = XmlGetString(element, "boxobj", "");
    mBackImageX = XmlGetInt(element, "backimagex", mBackImageX);
    mBackImageY = XmlGetInt(element, "backimagey", mBackImageY);
    if (TEffectorsFactory* factory = TEffectorsFactory::Existing())
    {
        if (XmlGetBool(element, "alloweffectorshow", true))
        {
            delete mShowEffector;
            mShowEffector = factory->Create(XmlGetString(element, "effector", "showpocket"));
        }
    }
    mActivateShadow = XmlGetBool(element, "activateshadow", mActivateShadow);
    mFrame = XmlGetString(element, "frame", "");
    mStartX = XmlGetFloat(element, "startx", FLT_MAX);
    mStartY = XmlGetFloat(element, "starty", FLT_MAX);
    if (!mFrame.empty())
    {
        mFrameY = XmlGetInt(element, "framey", 0);
        mFrameX = XmlGetInt(element, "framex", 0);
    }
    mAppearTime = XmlGetFloat(element, "appeartime", 0.3f);
    mDisappearTime = XmlGetFloat(element, "disappeartime", 0.3f);
}

TObjectSpace* TPocket::FindPocket(const std::string& name)
{
    return FindPocketByName(name);
}

TPocket* TPocket::FindPocketByName(const std::string& name)
{
    if (mName == name)
        return this;
    for (TPocket* pocket : mPockets)
        if (pocket->mName == name)
            return pocket;
    return nullptr;
}

TEffector* TPocket::GetEffector(int index) const
{
    return mOwnerRoom ? mOwnerRoom->GetEffector(index) : nullptr;
}

int TPocket::GetEffectorCount() const
{
    return mOwnerRoom ? mOwnerRoom->GetEffectorCount() : 0;
}
