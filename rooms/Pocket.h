#pragma once
// A close-up scene of a room, read from a "pocket" element of the room file.
// Only its reading is built: no pocket is opened in this game yet.
#include "rooms/Room.h"

#include <cfloat>
#include <string>

class TPocket : public TRoom
{
public:
    TPocket();

    int GetKind() const override;
    // The room keys, then the pocket's own.
    void ReadDescription(const TXmlElement* element) override;
    TObjectSpace* FindPocket(const std::string& name) override;
    TPocket* FindPocketByName(const std::string& name) override;
    TEffector* GetEffector(int index) const override;
    int GetEffectorCount() const override;

    int32_t mBackImageX = 0;
    int32_t mBackImageY = 0;
    std::string mBoxObj;
    TRoom* mOwnerRoom = nullptr;
    // FLT_MAX: unset.
    float mStartX = FLT_MAX;
    float mStartY = FLT_MAX;
    bool mActivateShadow = true;
    std::string mFrame;
    int32_t mFrameX = 0;
    int32_t mFrameY = 0;
    bool mLoadTexturesOnLoadOwner = false;
    float mAppearTime = 0.3f;
    float mDisappearTime = 0.3f;
};
