/*
 * Reports kind 67 and reads "time", which falls back to 9 seconds, not the header's 7.
 */
#include "scene/DoubleScoreObject.h"

TDoubleScoreObject::~TDoubleScoreObject() = default;

TObjectKind TDoubleScoreObject::GetKind() const
{
    return 67;
}

void TDoubleScoreObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mTime = XmlGetFloat(element, "time", 9.0f);
}
