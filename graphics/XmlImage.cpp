/*
 * Sets a StaticImage's name, position, angle, alpha, visibility, offsets, scale, centre and blend
 * from one element's attributes; anything absent keeps a default or the image's current value.
 */
#include "graphics/XmlImage.h"

#include "graphics/RenderHelpers.h"
#include "graphics/StaticImage.h"

void XmlLoadStaticImage(StaticImage& image, const TXmlElement* element, const std::string& prefix)
{
    if (!element)
        return;
    // "image" is used only when "filename" is missing or empty, and the prefix is added even when
    // both are.
    std::string name = XmlGetString(element, "filename", "");
    if (name.empty())
        name = XmlGetString(element, "image", "");
    image.mImageName = prefix + name;
    image.SetPosition(float(XmlGetInt(element, "x", 0)), float(XmlGetInt(element, "y", 0)),
                      XmlGetBool(element, "pos_is_center", false) ? 1 : 0);
    image.SetAngle(DegToRad(float(XmlGetInt(element, "angle", 0))));
    image.mAlpha = XmlGetFloat(element, "alpha", 1.0f);
    image.SetVisible(XmlGetBool(element, "visible", true, "v"));
    image.mOffsetX = float(XmlGetInt(element, "trancex", 0));
    image.mOffsetY = float(XmlGetInt(element, "trancey", 0));
    image.mDirty = true;
    const float scx = XmlGetFloat(element, "scx", -1.0f);
    const float scy = XmlGetFloat(element, "scy", -1.0f);
    // -1 marks an absent value, so scale and centre apply only when both halves are given, and an
    // explicit -1 counts as absent.
    if (scx != -1.0f && scy != -1.0f)
        image.SetScaleXY(scx, scy);
    const int tcx = XmlGetInt(element, "tcx", -1);
    const int tcy = XmlGetInt(element, "tcy", -1);
    if (tcx != -1 && tcy != -1)
    {
        image.mParams.SetCentre(float(tcx), float(tcy));
        image.mCustomCentre = true;
    }
    if (element->Attribute("additive"))
        image.mParams.mBlend = XmlGetBool(element, "additive", false) ? kBlendAdd : kBlendAlpha;
}
