// "cursors.xml": the cursor set over the bundled cursor pictures, each
// cursor selected, stepped and drawn, drawn and as the system cursor.
#include "FuzzSupport.h"

#include "ui/GameCursor.h"
#include "ui/GameCursors.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("cursors");
        return true;
    }();
    (void)once;
    TGameCursors cursors;
    if (!cursors.LoadBytes(reinterpret_cast<const char*>(data), size))
        return 0;
    std::vector<std::string> names;
    for (const TGameCursor* cursor : cursors.mCursors)
        if (cursor)
            names.push_back(cursor->mName);
    cursors.mPointerX = 16;
    cursors.mPointerY = 16;
    for (bool custom : {true, false})
    {
        cursors.SetCustomCursor(custom);
        for (const std::string& name : names)
        {
            cursors.SelectCursor(name);
            cursors.Update(0.1f);
            cursors.Draw();
        }
    }
    cursors.SetDefaultCursor();
    return 0;
}
