#pragma once
// The cursor set: every cursor of "cursors.xml", the current one, the
// pointer position written by the frame step, and the choice between drawn
// and system cursors.
#include "app/Xml.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TGameCursor;

class TGameCursors
{
public:
    static TGameCursors* Instance();
    static TGameCursors* Existing();
    static void Destroy();

    TGameCursors() = default;
    TGameCursors(const TGameCursors&) = delete;
    TGameCursors& operator=(const TGameCursors&) = delete;
    virtual ~TGameCursors();

    // Reads the file (through the file layer), loads the images and selects
    // "default". Cursors already listed stay.
    void Load(const std::string& fileName);
    // The same from a parsed document's root element (which holds "cursors").
    void LoadFromRoot(const TXmlElement* root);
    // Parses the bytes of a cursors file (the form a fuzzer feeds) and loads
    // it as Load does; false when they are not a document with a root.
    bool LoadBytes(const char* data, size_t size);
    // The "cursor" children of a "cursors" element, appended in file order.
    void LoadList(const TXmlElement* cursorsElement);
    void Update(float dt);
    // The current cursor at the pointer, when the pointer is inside.
    void Draw();
    TGameCursor* FindCursor(const std::string& name) const;
    void SetDefaultCursor();
    // Makes the cursor of that name current unless it is missing or current.
    void SelectCursor(const std::string& name);
    void SetCustomCursor(bool on);
    TGameCursor* GetCurrent() const { return mCurrent; }

    std::vector<TGameCursor*> mCursors;
    TGameCursor* mCurrent = nullptr;
    int32_t mPointerX = 0;
    int32_t mPointerY = 0;
    bool mPointerInside = true;
    bool mCustomCursors = true;
};
