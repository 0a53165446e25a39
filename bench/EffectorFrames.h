#pragma once
// EffectorBench's scene, 200 keyed and 20 random effectors on as many
// objects, and one frame of each of its sides: the objects' own update and
// draw, and the same motion worked out by a plain loop drawn with raw SDL.
#include "bench/BenchCanvas.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "platform/Random.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"

#include <SDL.h>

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

// The same work by hand: per object three tracks of linear segments played
// endlessly (the random ones drawing new targets when a sequence ends), then
// one alpha-modulated copy of the same texture at the object's point.
struct RawTrack
{
    float values[8] = {};
    float times[8] = {};
    int keys = 0;
    int segment = 0;
    float elapsed = 0.0f;
    float current = 0.0f;
    void Advance(float dt)
    {
        if (keys < 2)
            return;
        elapsed += dt;
        float length = std::fabs(times[segment + 1] - times[segment]);
        while (elapsed >= length)
        {
            elapsed -= length;
            if (++segment >= keys - 1)
                segment = 0;
            length = std::fabs(times[segment + 1] - times[segment]);
            if (length <= 0.0f)
                break;
        }
        const float f = length > 0.0f ? elapsed / length : 1.0f;
        current = values[segment] + (values[segment + 1] - values[segment]) * f;
    }
};

inline float RawFraction()
{
    return float(orv::Rand() % 32767) / 32767.0f;
}

struct RawObject
{
    RawTrack x, y, o;
    bool random = false;
    float baseX = 0.0f;
    float baseY = 0.0f;
    float sequence = 0.0f;
    float age = 0.0f;
    void Generate()
    {
        RawTrack* tracks[3] = {&x, &y, &o};
        const float lo[3] = {baseX - 40, baseY - 30, 0.4f};
        const float hi[3] = {baseX + 40, baseY + 30, 1.0f};
        float t = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            tracks[k]->keys = 1;
            tracks[k]->values[0] = k == 0 ? baseX : (k == 1 ? baseY : 1.0f);
            tracks[k]->times[0] = 0.0f;
            tracks[k]->segment = 0;
            tracks[k]->elapsed = 0.0f;
        }
        for (int change = 0; change < 3; ++change)
        {
            t += 0.5f + RawFraction() * 0.3f;
            const float hold = change == 2 ? 0.5f : 0.2f + RawFraction() * 0.2f;
            for (int k = 0; k < 3; ++k)
            {
                RawTrack& track = *tracks[k];
                const float v = lo[k] + RawFraction() * (hi[k] - lo[k]);
                track.values[track.keys] = v;
                track.times[track.keys++] = t;
                track.values[track.keys] = v;
                track.times[track.keys++] = t + hold;
            }
            t += hold;
        }
        sequence = t;
        age = 0.0f;
    }
};

// The raw side's objects, made from the same seed and warmed up alike.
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
                r.baseX = float(200 + (i - kKeyed) * 50);
                r.baseY = 600.0f;
                r.Generate();
            }
        }
        for (int frame = 0; frame < 60; ++frame)
            Advance();
    }
    void Advance()
    {
        for (RawObject& r : objects)
        {
            r.x.Advance(kStep);
            r.y.Advance(kStep);
            r.o.Advance(kStep);
            if (r.random && (r.age += kStep) >= r.sequence)
                r.Generate();
        }
    }
    void Frame()
    {
        Advance();
        for (RawObject& r : objects)
        {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(texture, Uint8(std::lround(std::fmin(std::fmax(r.o.current, 0.0f), 1.0f) * 255)));
            const SDL_FRect to{r.x.current, r.y.current, float(w), float(h)};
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
