#include "scene/CadrEffector.h"

TCadrEffector::~TCadrEffector() = default;

void TCadrEffector::LoadDescription(const TXmlElement* element)
{
    TEffector::LoadDescription(element);
    mFrameWidth = XmlGetInt(element, "cadr_width", -1);
    mFrameHeight = XmlGetInt(element, "cadr_height", -1);
    mFrameCount = XmlGetInt(element, "frames", -1);
    mSecondsPerFrame = XmlGetFloat(element, "speed", 0.0f);
    mTextureWidth = XmlGetInt(element, "tw", 0);
    mTextureHeight = XmlGetInt(element, "th", 0);
}

void TCadrEffector::SetTarget(DrawObject* target)
{
    TEffector::SetTarget(target);
}
