#pragma once
// The title screen: a living room of the scene system behind six buttons,
// the current player's name, and the road into the game (player name,
// difficulty, map). It listens to the dialogs it opens.
#include "graphics/EdgeRing.h"
#include "graphics/Texture.h"
#include "rooms/Room.h"
#include "ui/ClassicWindow.h"
#include "ui/WindowListeners.h"

#include <cstdint>
#include <memory>

class TMyButton;
class TShadow;
class TSimpleTextImage;

inline constexpr int32_t kMainMenuWindowId = 5;
inline constexpr int32_t kExitBoxId = 20;
inline constexpr int32_t kDifficultyNoticeId = 307;

class TMainMenu : public TClassicWindow, public TFlyWindowListener, public TMyWindowListener
{
public:
    TMainMenu();
    ~TMainMenu() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawAfterChildren() override;
    void OnShow() override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result) override;
    void OnFlyWindowShow(TMyWindow* window, int32_t id) override;
    void OnFlyWindowHide(TMyWindow* window, int32_t id) override;
    void OnMouseUp(TMyWindow* widget, const TMouseEvent& event) override;

    // Campaign 0 from its start: progress reset and saved, then the
    // difficulty choice for a player without one, else the map.
    void StartNewGame();

    // The "gamename" sound plays on the first menu of a run only.
    static bool sAnnounceGameName;

    TRoom mBackdrop;
    // The dark edge round the backdrop, drawn over its room so that nothing
    // of the scene shows bright in it.
    TTextureRef mVignette;
    TEdgeRing mVignetteRing;
    TMyButton* mPlay = nullptr;
    TMyButton* mOptions = nullptr;
    TMyButton* mHelp = nullptr;
    TMyButton* mProfiles = nullptr;
    TMyButton* mExit = nullptr;
    TMyButton* mMoreGames = nullptr;
    bool mFirstShowPending = true;
    TSimpleTextImage* mNameLabel = nullptr;
    TSimpleTextImage* mNotYouLabel = nullptr;
    std::unique_ptr<TShadow> mDialogShadow;
    // The menu's own dialogs shown and not yet hidden.
    int32_t mDialogsShown = 0;
};
