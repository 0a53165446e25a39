#pragma once
// A plain scene object that carries a time value ("time", seconds).
#include "scene/Object.h"

class TDoubleScoreObject : public TObject
{
public:
    ~TDoubleScoreObject() override;
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    float mTime = 7.0f;
};
