#pragma once
// EffectorBench's scene, 200 keyed and 20 random effectors on as many
// objects, and one frame of each of its sides: the objects' own update and
// draw, and the same motion worked out by a plain loop drawn with raw SDL.
#include "bench/BenchCanvas.h"
#include "bench/RawCopies.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "platform/Random.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace effector_bench {


constexpr int kKeyed = 200;
constexpr int kRandom = 20;
constexpr float kStep = 0.016f;
const char* const kPicture = "textures/effect/adot_alpha";

inline std::string KeyedElement(int i)
{
    const int x = 40 + (i % 20) * 64;
    const int y = 40 + (i / 20) * 70;
    char text[512];
    std::snprintf(text, sizeof(text),
                  "<effector name=\"k%d\"><key id=\"x\" time=\"0\" value=\"%d\"/><key id=\"x\" time=\"1.5\" "
                  "value=\"%d\"/><key id=\"x\" time=\"3\" value=\"%d\"/><key id=\"y\" time=\"0\" value=\"%d\"/>"
                  "<key id=\"y\" time=\"1\" value=\"%d\"/><key id=\"y\" time=\"2\" value=\"%d\"/>"
                  "<key id=\"o\" time=\"0\" value=\"1\"/><key id=\"o\" time=\"%.2f\" value=\"0.3\"/></effector>",
                  i, x, x + 30, x, y, y + 20, y, 1.0 + (i % 7) * 0.25);
    return text;
}

inline std::string RandomElement(int i)
{
    char text[512];
    std::snprintf(text, sizeof(text),
                  "<effector type=\"random\" name=\"r%d\" tracks=\"x,y,o\" minmax=\"-40,40;-30,30;0.4,1\" "
                  "relative=\"0\" changes=\"3\" dt=\"0.5\" dtd=\"0.3\" tbc=\"0.2\" tbcd=\"0.2\" tbr=\"0.5\">"
                  "<repeater stime=\"0\" time=\"2\" offset=\"1\"/></effector>",
                  i);
    return text;
}

struct Scene
{
    Scene()
    {
        SeedBenchRandomness();
        for (int i = 0; i < kKeyed + kRandom; ++i)
        {
            const bool keyed = i < kKeyed;
            TXmlDocument doc;
            doc.Parse((keyed ? KeyedElement(i) : RandomElement(i - kKeyed)).c_str());
            const TXmlElement* element = doc.RootElement();
            TEffector* effector = TEffectorsFactory::Instance()->Create(XmlGetString(element, "type", ""));
            if (!effector)
                std::abort();
            effector->LoadDescription(element);
            auto* object = new TObject();
            object->mImageName = kPicture;
            object->mEffectorName = effector->mName;
            // The random ones wander about points of their own.
            if (!keyed)
                object->SetPosition(float(200 + (i - kKeyed) * 50), 600.0f);
            object->AttachEffector(effector);
            object->LoadTextures();
            objects.push_back(object);
            effectors.emplace_back(effector);
        }
        // A second of warm-up: every random effector has drawn and played keys.
        for (int frame = 0; frame < 60; ++frame)
            Update();
    }
    ~Scene()
    {
        for (TObject* object : objects)
            delete object;
    }
    void Update()
    {
        for (TObject* object : objects)
            object->Update(kStep);
    }
    void Draw()
    {
        for (TObject* object : objects)
            object->Draw(1.0f);
    }

    BenchCanvas canvas;
    std::vector<TObject*> objects;
    std::vector<std::unique_ptr<TEffector>> effectors;
};

// The same work by hand: per object three tracks (x, y, alpha) of linear
// segments played as the engine plays them, then one alpha-modulated copy of
// the same texture at the object's point. A segment's clock starts from zero
// (time past its end is not carried over) and the value is
// (to - from) * t + from; at the last key a track starts again from its
// first. The random ones draw their keys as the engine does (a hold, a return
// hold, then per change a move time and a value per track, all from the one
// random sequence), start again at random intervals of 1 to 3 seconds, and
// draw new keys when a sequence has run its length.
struct RawTrack
{
    float values[8] = {};
    float times[8] = {};
    int keys = 0;
    int segment = 0;
    float elapsed = 0.0f;
    float current = 0.0f;
    void Restart()
    {
        segment = 0;
        elapsed = 0.0f;
        current = values[0];
    }
    void Advance(float dt)
    {
        if (keys < 2)
            return;
        const float from = values[segment];
        const float to = values[segment + 1];
        const float duration = std::fabs(times[segment + 1] - times[segment]);
        elapsed = std::min(elapsed + dt, duration);
        current = (to - from) * (duration == 0.0f ? 1.0f : elapsed / duration) + from;
        if (elapsed >= duration)
        {
            if (++segment > keys - 2)
                segment = 0;
            elapsed = 0.0f;
            current = values[segment];
        }
    }
};

inline float RawFraction()
{
    return float(orv::Rand() % 32767) / 32767.0f;
}

// A time running to its end, as the repeater and regeneration timers run.
struct RawTimer
{
    bool active = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    void Start(float length)
    {
        active = true;
        elapsed = 0.0f;
        duration = length;
    }
};

struct RawObject
{
    RawTrack x, y, o;
    float posX = 0.0f;
    float posY = 0.0f;
    float alpha = 1.0f;
    bool random = false;
    float startX = 0.0f;
    float startY = 0.0f;
    float sequence = 0.0f;
    RawTimer repeat;
    RawTimer regenerate;

    void Generate()
    {
        RawTrack* tracks[3] = {&x, &y, &o};
        const float lo[3] = {-40.0f, -30.0f, 0.4f};
        const float hi[3] = {40.0f, 30.0f, 1.0f};
        const float start[3] = {startX, startY, 1.0f};
        const float hold = 0.2f + RawFraction() * 0.2f;
        const float returnHold = 0.5f + RawFraction() * 0.2f;
        float t = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            tracks[k]->keys = 1;
            tracks[k]->values[0] = start[k];
            tracks[k]->times[0] = t;
        }
        for (int change = 0; change < 3; ++change)
        {
            t += 0.5f + RawFraction() * 0.3f;
            const float h = change == 2 ? returnHold : hold;
            for (RawTrack* track : tracks)
            {
                const float v = lo[track - &x] + RawFraction() * (hi[track - &x] - lo[track - &x]);
                track->values[track->keys] = v;
                track->times[track->keys++] = t;
                track->values[track->keys] = v;
                track->times[track->keys++] = t + h;
            }
            t += h;
        }
        sequence = t;
    }
    void Start()
    {
        x.Restart();
        y.Restart();
        o.Restart();
        if (random && sequence > 0.0f)
            regenerate.Start(sequence);
    }
    void Advance(float dt)
    {
        x.Advance(dt);
        posX = x.current;
        y.Advance(dt);
        posY = y.current;
        o.Advance(dt);
        alpha = o.current;
        if (!random)
            return;
        bool due = true;
        if (repeat.active)
        {
            repeat.elapsed += dt;
            due = repeat.elapsed >= repeat.duration;
            if (due)
                repeat.active = false;
        }
        if (due)
        {
            Start();
            const float next = 1.0f + RawFraction() * 2.0f;
            if (next > 0.0f)
                repeat.Start(next);
        }
        if (regenerate.active && (regenerate.elapsed += dt) >= regenerate.duration)
        {
            regenerate.active = false;
            Generate();
            Start();
        }
    }
};

// The raw side's objects, made from the same seed in the same order and
// warmed up alike.
struct RawScene
{
    explicit RawScene(Scene& scene) : renderer(scene.canvas.renderer)
    {
        texture = scene.objects[0]->mImage->GetTexture()->GetSDLTexture();
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        objects.resize(kKeyed + kRandom);
        SeedBenchRandomness();
        for (int i = 0; i < kKeyed + kRandom; ++i)
        {
            RawObject& r = objects[size_t(i)];
            if (i < kKeyed)
            {
                const float x = float(40 + (i % 20) * 64), y = float(40 + (i / 20) * 70);
                r.x = RawTrack{{x, x + 30, x}, {0, 1.5f, 3}, 3};
                r.y = RawTrack{{y, y + 20, y}, {0, 1, 2}, 3};
                r.o = RawTrack{{1, 0.3f}, {0, 1.0f + float(i % 7) * 0.25f}, 2};
            }
            else
            {
                r.random = true;
                // The repeater's first wait is drawn (it is none).
                RawFraction();
                r.startX = float(200 + (i - kKeyed) * 50);
                r.startY = 600.0f;
                r.Generate();
            }
            r.Start();
        }
        for (int frame = 0; frame < 60; ++frame)
            Advance();
    }
    void Advance()
    {
        for (RawObject& r : objects)
            r.Advance(kStep);
    }
    void Frame()
    {
        for (RawObject& r : objects)
        {
            r.Advance(kStep);
            // The engine skips a picture at no alpha.
            if (!(r.alpha > 0.0f))
                continue;
            const Uint8 alpha = raw_copies::Byte(r.alpha);
            SDL_SetTextureBlendMode(texture, OpaqueBlend(SDL_BLENDMODE_BLEND, texture, alpha));
            SDL_SetTextureAlphaMod(texture, alpha);
            const SDL_FRect to{r.posX, r.posY, float(w), float(h)};
            SDL_RenderCopyF(renderer, texture, nullptr, &to);
        }
    }

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    std::vector<RawObject> objects;
};

} // namespace effector_bench
