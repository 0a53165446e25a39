#pragma once
// The screens' tests: the board's content, a shadow fader as at start-up,
// small pictures for the map and the screens' descriptions written by the
// test, and the tutorial steps asked for read back from the log.
#include "game/BoardFixture.h"

#include "ui/FaderShadow.h"

#include <string>
#include <vector>

class ScreenTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        TMyWindowManager::Instance()->AddFader(new TFaderShadow());
        // Frame: three 30-pixel states stacked (red normal, green hover, blue pressed).
        SavePictureFile("textures/map/level", 40, 90, [](int, int y) {
            return y < 30 ? 0xFFFF0000u : (y < 60 ? 0xFF00FF00u : 0xFF0000FFu);
        });
        SavePictureFile("textures/map/goldstar", 6, 6, [](int, int) { return 0xFFFFD700u; });
        SavePictureFile("textures/map/graystar", 6, 6, [](int, int) { return 0xFF808080u; });
        SavePictureFile("textures/map/plashka_mini", 20, 10, [](int, int) { return 0xFFFFFFFFu; });
        for (const char* name : {"prevrome", "prevlabyrinth", "prevshema", "prevgorod", "prevtreecolor"})
            SavePictureFile(std::string("textures/map/") + name, 8, 8, [](int, int) { return 0xFF00FFFFu; });
    }

    template <class Fn> void SavePictureFile(const std::string& name, int w, int h, Fn fn)
    {
        SDL_Surface* picture = MakePicture(w, h, fn);
        SavePicture(picture, "assets/" + name + ".png");
        SDL_FreeSurface(picture);
    }

    // Adds the tutorial steps of these ids to the global descriptions.
    void AddTutorialSteps(const std::vector<std::string>& ids)
    {
        std::string xml = "<ui>";
        for (const std::string& id : ids)
            xml += "<object name=\"" + id + "\" type=\"tutorial\" statestr=\"" + id + "\" text1=\"" + id + "\"/>";
        xml += "</ui>";
        TUIInfoHolder::Global().LoadBytes(xml.data(), xml.size());
    }

    // The steps shown since the last call, in order.
    std::vector<std::string> ShownSteps()
    {
        const std::string log = NewLogLines();
        std::vector<std::string> steps;
        const std::string marker = "show tutorial ";
        for (size_t at = log.find(marker, mLogRead); at != std::string::npos; at = log.find(marker, at + 1))
        {
            const size_t end = log.find('\n', at);
            steps.push_back(log.substr(at + marker.size(), end - at - marker.size()));
            mLogRead = end == std::string::npos ? log.size() : end;
        }
        return steps;
    }

    // Ends the step on screen as a player's click would.
    void CloseStep()
    {
        if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
            tutorial->CloseWithResult(0);
        RunFor(1.0f);
    }

    size_t mLogRead = 0;
};
