#pragma once
// A look: the pictures, number metrics and hint-label settings with which a
// puzzle layout draws its grid and clues. Read from the "mosaicinfo"
// elements of "stages.xml" into one global list; a layout picks one by name.
#include "app/Xml.h"

#include <cstdint>
#include <string>
#include <vector>

class TMosaicLayoutInfo
{
public:
    TMosaicLayoutInfo() = default;
    TMosaicLayoutInfo(const TMosaicLayoutInfo&) = default;
    TMosaicLayoutInfo& operator=(const TMosaicLayoutInfo&) = default;
    virtual ~TMosaicLayoutInfo();

    // Absent attributes keep the current values.
    virtual void Load(const TXmlElement* element);

    std::string mId;
    std::string mCrossVert = "textures/tilesets/numbercrossvert";
    std::string mCrossHorz = "textures/tilesets/numbercrosshorz";
    std::string mOver = "textures/tilesets/over";
    std::string mHighlight = "textures/tilesets/highlight";
    std::string mOverNumbers = "textures/tilesets/overnumbers";
    std::string mChain = "textures/tilesets/chain";
    std::string mRowBack = "textures/gui/gamescreen/rowback";
    std::string mColBack = "textures/gui/gamescreen/colback";
    std::string mRowBackLine = "textures/gui/gamescreen/rowbackline";
    std::string mColBackLine = "textures/gui/gamescreen/colbackline";
    std::string mBaseNumbers = "textures/tilesets/basenumbers";
    std::string mBaseNumbersLines = "textures/tilesets/basenumberslines";
    std::string mHintFont = "defaultnumbers";
    int32_t mCollNumbersHeight = 0;
    int32_t mRowNumbersWidth = 0;
    bool mDrawNumberHints = false;
    int32_t mHintX = 10;
    int32_t mHintY = 22;
};

// The looks in "mosaicinfo" order; they live until the program ends.
std::vector<TMosaicLayoutInfo>& LayoutInfos();
// Replaces the list with the "mosaicinfo" children of the root.
void LoadLayoutInfos(const TXmlElement* root);
// The first look whose id is exactly name; else the first look; with no
// looks at all, a built-in look with every default.
const TMosaicLayoutInfo& FindLayoutInfo(const std::string& name);
