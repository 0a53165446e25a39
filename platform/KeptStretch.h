#pragma once
// Pictures kept stretched between frames.
//
// The software renderer stretches a picture anew at every scaled copy, and
// for a blended or modulated one it first allocates a screen-sized scratch
// picture to stretch into. A picture stretched to the same size frame after
// frame (the menu's movie and panels, the dialogs' shadow) can be stretched
// once and then copied unscaled: the kept picture holds exactly the pixels SDL's
// scratch picture would hold, and the unscaled copy blends them exactly as
// SDL blends its scratch picture, so the screen gets the very same pixels.
//
// Only the software renderer keeps stretches, and only for the renderer it
// was switched on for: the game's own, whose owner lets the kept pictures go
// before the renderer is destroyed. Large pictures stretched down are not
// kept (a second copy of them costs too much memory). A kept picture not
// drawn for a moment is let go, and whoever changes a texture's pixels
// tells the cache, which stretches them again when they are next drawn.
#include <SDL.h>

#include <cstddef>

namespace orv {

// Keeps stretches for this renderer from now on (a software renderer only;
// a second call for another renderer lets the first one's go).
void KeepStretches(SDL_Renderer* renderer);

// Lets every kept picture go and keeps no more; call before the renderer
// given to KeepStretches is destroyed.
void ReleaseKeptStretches();

// Lets every kept picture go and goes on keeping: for a screen change, which
// leaves the old screen's stretches unused.
void DropKeptStretches();

// Forgets the kept stretch of a texture whose pixels just changed: it is
// stretched again, into the same picture, when next drawn.
void ForgetKeptStretch(SDL_Texture* texture);

// Lets the kept stretch of a texture go, before the texture is destroyed.
void DropKeptStretch(SDL_Texture* texture);

// Draws an integral, unturned, unmirrored copy from a kept stretch when it
// gives exactly SDL's pixels; false when the caller must copy it itself.
// dst is in render coordinates, as SDL_RenderCopyF takes it.
bool DrawKeptStretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);

// The bytes the kept pictures hold now, and how many there are.
size_t KeptStretchBytes();
size_t KeptStretchCount();

} // namespace orv
