#pragma once
// Two more games of ours, each with a button that opens its page, and the
// way back to the main menu.
#include "ui/ClassicWindow.h"

#include <array>
#include <cstdint>
#include <string>

// Ours: the description gives the window no id.
inline constexpr int32_t kMoreGamesWindowId = 331;

class TMoreGamesWindow : public TClassicWindow
{
public:
    TMoreGamesWindow();
    ~TMoreGamesWindow() override = default;

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;

    // The "param" of the descriptors "moregames_link1" and "moregames_link2".
    std::array<std::string, 2> mLinks;
};
