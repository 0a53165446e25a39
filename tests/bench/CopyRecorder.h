#pragma once
// Records what reaches SDL's renderer from this program: every copy (plain,
// float, turned, triangles), every filled rectangle and every texture upload,
// each written as one line of text with the state it is drawn with (texture,
// source, destination, angle, pivot, flips, colour, alpha, blend mode, clip,
// and the renderer's scale where it stretches).
// A texture is named by its size and a hash of its pixels, so two sides that
// load the same picture separately name it alike. The program defines SDL's
// entry points itself and hands each call on to the library.
#include <string>
#include <vector>

class CopyRecorder
{
public:
    // Records from here until the recorder is destroyed.
    CopyRecorder();
    ~CopyRecorder();
    CopyRecorder(const CopyRecorder&) = delete;
    CopyRecorder& operator=(const CopyRecorder&) = delete;

    const std::vector<std::string>& Calls() const { return mCalls; }

    // Called by the entry points while a recorder is active.
    static void Add(std::string call);

private:
    std::vector<std::string> mCalls;
};

// The lines of one list missing from the other (a multiset difference,
// each prefixed with "ours only: " or "raw only: "); empty when equal.
std::vector<std::string> CopyListDifferences(std::vector<std::string> ours, std::vector<std::string> raw);
