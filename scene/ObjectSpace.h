#pragma once
// What a scene object needs of the space that owns it. The game spaces of
// the rooms implement it; objects held directly by the puzzle have no space.
#include <string>

class TRoomServices;

class TObjectSpace
{
public:
    virtual ~TObjectSpace() = default;

    // Joined with "." into the objects' full names.
    virtual const std::string& GetSpaceName() const = 0;
    // Null for the root space.
    virtual TObjectSpace* GetParentSpace() const = 0;
    // Added to every object's position unless the object skips it.
    virtual float GetDrawOffsetX() const = 0;
    virtual float GetDrawOffsetY() const = 0;
    // 1 for a room.
    virtual int GetKind() const = 0;
    // The space's sound player.
    virtual void PlaySpaceSound(const std::string& name) = 0;
    // The room side of the space; null for a space that is no room.
    virtual TRoomServices* AsRoom() { return nullptr; }
    virtual bool IsMiniGame() const { return false; }
};
