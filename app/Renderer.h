#pragma once
// The one SDL renderer of the main window, and the scale that stretches the
// 1366 x 768 design space to the window.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

class TRenderer
{
public:
    // Tries an accelerated renderer with vsync, then the software renderer.
    explicit TRenderer(SDL_Window* window);
    // Wraps a renderer made elsewhere (tests draw into a surface this way).
    explicit TRenderer(SDL_Renderer* renderer, bool owns);
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // Replaces the holder with a new one for the main window.
    static void Recreate();
    static void Destroy();

    // scalex and scaley from the renderer's real output size: window pixels
    // per design point, also after the window changed size.
    void UpdateScale();

    // Fills a rectangle in design points, leaving the draw colour as it was.
    void FillRect(int x, int y, int width, int height, float r, float g, float b, float a);

    SDL_Renderer* mRenderer = nullptr;
    int mViewportX = 0;
    int mViewportY = 0;
    // Always false here: no Direct3D driver exists on this platform.
    bool mDirect3D = false;
    bool mVsync = false;
    std::string mDriverName;

private:
    bool mOwns = true;
};

extern TRenderer* gRenderer;
extern float scalex;
extern float scaley;

// Called just before the renderer is destroyed, so that everything holding
// textures can let go of them while the renderer still exists.
using TRendererGoneHook = void (*)(SDL_Renderer*);
void AddRendererGoneHook(TRendererGoneHook hook);

// Told of every filled rectangle before it is drawn (in renderer
// coordinates, with the colour it is drawn in), so that a benchmark can make
// the same fills on its raw side; none in the game.
struct SDL_Rect;
using TFillObserver = void (*)(const SDL_Rect& rect, unsigned char r, unsigned char g, unsigned char b,
                               unsigned char a);
void SetFillObserver(TFillObserver observer);
