/*
 * Reads a frame layout from its description and, once bound to a frame-animation object that has a
 * strip, imposes its own sheet size and frame layout on that strip. Other targets get only the
 * base binding. Missing attributes leave -1 for the frame sizes and count and 0 elsewhere.
 */
#include "scene/CadrEffector.h"

#include "graphics/CadrImage.h"
#include "scene/CadrObject.h"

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
    // Any other DrawObject, or an object without a strip, is accepted unchanged.
    auto* object = dynamic_cast<TCadrObject*>(target);
    if (!object || !object->mCadr)
        return;
    TCadrImage& strip = *object->mCadr;
    strip.mSheetWidth = mTextureWidth;
    strip.mSheetHeight = mTextureHeight;
    // Laid out again for the new frame size: Setup keeps rectangles it has.
    strip.mFrames.clear();
    strip.Setup(mSecondsPerFrame, mFrameCount, mFrameWidth, mFrameHeight);
    strip.mImage.SetScale(object->GetScaleX());
}
