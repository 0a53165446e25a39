#pragma once
// A frame drawn round the inside of an area from a small picture: the
// picture holds the frame's four corners, each `corner` pixels square,
// around a cross two pixels wide that carries the straight edges' profile.
// The corners are drawn as they are; the cross's middle columns are
// stretched along the top and bottom edges and its middle rows along the
// left and right ones, each reaching `depth` into the area; the middle is
// left alone. The pieces meet on whole screen pixels at the renderer's
// scale, so no seam and no doubly drawn line shows between them.
#include <cstdint>

class TTexture;

struct TEdgeRing
{
    int32_t corner = 0; // 0: the picture is no ring, nothing is drawn
    int32_t depth = 0;
};

// The ring a picture lays out: the corner from its size; the depth from its
// alpha map, the rows of the top edge's profile that are not clear (the
// whole corner without an alpha map).
TEdgeRing MeasureEdgeRing(const TTexture& picture);

// Draws the ring inside the area (render coordinates) at that alpha, with
// the picture's own blend.
void DrawEdgeRing(TTexture& picture, const TEdgeRing& ring, float x, float y, float w, float h, float alpha);
