#pragma once
// The in-level menu: options, help, quit, continue, replay, difficulty and
// select level in a column inside a box, and the tile sets the game type
// allows with their preview. The board hears the id it closes with.
#include "ui/FlyWindow.h"

#include <cstdint>
#include <vector>

class TGameTypeTilesets;
class TMyButton;

inline constexpr int32_t kGameMenuDialogId = 10;
inline constexpr int32_t kQuitGameWindowId = 44;

class TGameMenuWindow : public TFlyWindow, public TFlyWindowListener
{
public:
    TGameMenuWindow(const std::string& fileName, TFlyWindowListener* listener);
    ~TGameMenuWindow() override = default;

    void DrawSelf() override;
    void CloseWithResult(int32_t result) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result) override;

    void ChangeTileset(int32_t step);
    // Whether the rule lets the player page through more than one tile set.
    bool TilesetsChangeable() const;

    TMyButton* mNextTileset = nullptr;
    TMyButton* mPrevTileset = nullptr;
    TGameTypeTilesets* mRule = nullptr;
    int32_t mTilesetIndex = 0;
    int32_t mPreviewX = 0;
    int32_t mPreviewY = 0;

private:
    // Out of sight without telling anyone: the board keeps counting the menu
    // as an open dialog, so its clock stays stopped under the next dialog.
    void HideQuietly();
};

// Lays the buttons out in a column (or a row when they fit side by side)
// inside the box, with even gaps.
void LayoutButtonColumn(int32_t boxX, int32_t boxY, int32_t boxW, int32_t boxH, const std::vector<TMyWindow*>& buttons);
