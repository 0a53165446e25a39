/*
 * Builds the bench scene from XML object descriptions through the object factory: one scrolling
 * backdrop and twenty glows. The constructor runs sixty frames before any timing starts. Frame is
 * Update followed by Draw on every object. Objects are drawn in the order they were pushed, so the
 * glows are drawn over the backdrop.
 */
#pragma once
// TextureWindowBench's scene, a scrolling texture window over the whole
// design screen and twenty flickering glows, and its frame: the objects
// updated and drawn.
#include "bench/BenchCanvas.h"
#include "scene/ObjectFactory.h"
#include "kinds/InteractiveKinds.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace texture_window_bench {


// A fixed time step, so every frame advances the same amount however long it took.
constexpr float kStep = 0.016f;

inline std::unique_ptr<TObject> MakeWindowObject(const std::string& element)
{
    TXmlDocument document;
    // A bad element or an unknown type stops the bench.
    if (document.Parse(element.c_str()) != tinyxml2::XML_SUCCESS)
        std::abort();
    const TXmlElement* root = document.RootElement();
    std::unique_ptr<TObject> object(TObjectFactory::Instance()->Create(XmlGetString(root, "type", "")));
    if (!object)
        std::abort();
    object->LoadDescription(root, "");
    object->LoadTextures();
    return object;
}

struct WindowScene
{
    WindowScene()
    {
        SeedBenchRandomness();
        RegisterInteractiveKinds();
        objects.push_back(MakeWindowObject(R"(<object type="uvspin_obj" id="river" name="menu/backdrop" udf="0"
            x="0" y="0" u1="0" u2="3" v1="0" v2="4.2667" time="7"/>)"));
        // Two rows of ten: glow13 sits at x 40 + 3 * 130 = 430, y 200 + 300 = 500.
        for (int i = 0; i < 20; ++i)
            objects.push_back(MakeWindowObject("<object type=\"light_obj\" id=\"glow" + std::to_string(i) +
                                               "\" name=\"scene/glow\" udf=\"0\" x=\"" +
                                               std::to_string(40 + (i % 10) * 130) + "\" y=\"" +
                                               std::to_string(200 + (i / 10) * 300) + "\"/>"));
        for (int frame = 0; frame < 60; ++frame)
            Frame();
    }
    ~WindowScene()
    {
        // The objects are released before the factory singleton is destroyed.
        objects.clear();
        TObjectFactory::Destroy();
    }
    void Update()
    {
        for (auto& object : objects)
            object->Update(kStep);
    }
    void Frame()
    {
        Update();
        for (auto& object : objects)
            object->Draw(1.0f);
    }

    BenchCanvas canvas;
    std::vector<std::unique_ptr<TObject>> objects;
};

} // namespace texture_window_bench
