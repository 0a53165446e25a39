/*
 * Fills the small catalogue records from XML attributes, each with a default when the attribute is
 * absent. Lists are read with a comma separator. TFrameInfo also places its two images at the
 * loaded coordinates.
 */
#include "mosaic/CatalogueRecords.h"

void TFrameInfo::Load(const TXmlElement* element)
{
    mX = XmlGetInt(element, "x", 0);
    mY = XmlGetInt(element, "y", 0);
    mFrame = XmlGetString(element, "frame", "");
    mId = XmlGetString(element, "id", "");
    mXBack = XmlGetInt(element, "xback", 0);
    mYBack = XmlGetInt(element, "yback", 0);
    // The frame picture uses the same name as the "frame" attribute; both images sit at depth 0.
    mFrameImage.mImageName = mFrame;
    mFrameImage.SetPosition(float(mX), float(mY), 0);
    mBackImage.mImageName = XmlGetString(element, "back", "");
    mBackImage.SetPosition(float(mXBack), float(mYBack), 0);
}

void TSecretLevelInfo::Load(const TXmlElement* element)
{
    // The secret tileset names and the secret names are parallel comma lists of the element.
    XmlGetStringList(element, "secrettileset", ',', mSecretTileset);
    XmlGetStringList(element, "secrets", ',', mSecrets);
    XmlGetIntPoints(element, "secretpoints", mSecretPoints);
    mFramePocket = XmlGetString(element, "framepocket", "");
    mInfo = XmlGetString(element, "info", "");
}

void TBackInfo::Load(const TXmlElement* element)
{
    mBack = XmlGetString(element, "back", "");
    mHero = XmlGetString(element, "hero", "");
}

void TGameTypeTilesets::Load(const TXmlElement* element)
{
    mGameType = XmlGetInt(element, "gametype", 0);
    mCanChange = XmlGetBool(element, "canchange", false);
    mNeedReshuffle = XmlGetBool(element, "needreshuffle", false);
    // The tileset names allowed for this game type.
    XmlGetStringList(element, "tilesets", ',', mTilesets);
}
