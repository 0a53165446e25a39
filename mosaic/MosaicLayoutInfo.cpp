/*
 * Keeps the global list of looks read from "mosaicinfo" elements and finds one by id; until
 * LoadLayoutInfos runs, lookups return the built-in look.
 */
#include "mosaic/MosaicLayoutInfo.h"

TMosaicLayoutInfo::~TMosaicLayoutInfo() = default;

void TMosaicLayoutInfo::Load(const TXmlElement* element)
{
    mId = XmlGetString(element, "id", mId);
    mCrossVert = XmlGetString(element, "crossvert", mCrossVert);
    mCrossHorz = XmlGetString(element, "crosshorz", mCrossHorz);
    mOver = XmlGetString(element, "over", mOver);
    mHighlight = XmlGetString(element, "highlight", mHighlight);
    mOverNumbers = XmlGetString(element, "overnumbers", mOverNumbers);
    mChain = XmlGetString(element, "chain", mChain);
    mRowBack = XmlGetString(element, "rowback", mRowBack);
    mColBack = XmlGetString(element, "colback", mColBack);
    mRowBackLine = XmlGetString(element, "rowbackline", mRowBackLine);
    mColBackLine = XmlGetString(element, "colbackline", mColBackLine);
    mBaseNumbers = XmlGetString(element, "basenumbers", mBaseNumbers);
    mBaseNumbersLines = XmlGetString(element, "basenumberslines", mBaseNumbersLines);
    mHintFont = XmlGetString(element, "hintfont", mHintFont);
    mCollNumbersHeight = XmlGetInt(element, "collnumbersheight", mCollNumbersHeight);
    mRowNumbersWidth = XmlGetInt(element, "rownumberswidth", mRowNumbersWidth);
    mDrawNumberHints = XmlGetBool(element, "drawnumberhints", mDrawNumberHints);
    mHintX = XmlGetInt(element, "hintx", mHintX);
    mHintY = XmlGetInt(element, "hinty", mHintY);
}

std::vector<TMosaicLayoutInfo>& LayoutInfos()
{
    // The list is built on the first call, so it exists even before any load.
    static std::vector<TMosaicLayoutInfo> infos;
    return infos;
}

void LoadLayoutInfos(const TXmlElement* root)
{
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, "mosaicinfo", elements);
    std::vector<TMosaicLayoutInfo>& infos = LayoutInfos();
    // Every entry is reset to a default look first, so a missing attribute gets the constructor's
    // value rather than one left over from an earlier load.
    infos.assign(elements.size(), TMosaicLayoutInfo());
    for (size_t i = 0; i < elements.size(); ++i)
        infos[i].Load(elements[i]);
}

const TMosaicLayoutInfo& FindLayoutInfo(const std::string& name)
{
    static const TMosaicLayoutInfo builtIn;
    const std::vector<TMosaicLayoutInfo>& infos = LayoutInfos();
    for (const TMosaicLayoutInfo& info : infos)
        if (info.mId == name)
            return info;
    // An unknown name falls back silently. The built-in look is a static, so its reference lives
    // until the program ends.
    return infos.empty() ? builtIn : infos.front();
}
