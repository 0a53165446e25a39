#pragma once
// XmlLoadStaticImage: fills a StaticImage from a description
// element. It lives in graphics/ because it needs StaticImage.
#include "app/Xml.h"

#include <string>

class StaticImage;

// Nothing when the element is null. The texture is not loaded here: the
// caller calls StaticImage::SetImage with mImageName.
void XmlLoadStaticImage(StaticImage& image, const TXmlElement* element, const std::string& prefix);
