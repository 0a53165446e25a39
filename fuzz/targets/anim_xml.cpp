// The XML animation elements. The first byte chooses the reader, the rest is
// the document; the reader gets its root element and is then played and
// drawn for a few frames:
//   0 frame strip, 1 timed frame strip, 2 image sequence, 3 particle group,
//   4 picture carried along a path, 5 event generator.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "graphics/CadrImage.h"
#include "graphics/CadrImage2.h"
#include "graphics/EventGenerator.h"
#include "graphics/ParticleVectors.h"
#include "graphics/Trajectory.h"
#include "graphics/TrajectoryMover.h"

#include <algorithm>

namespace {

void Play(DrawObject& object)
{
    object.SetPosition(8.0f, 8.0f);
    for (int frame = 0; frame < 4; ++frame)
    {
        object.Update(0.05f);
        object.Draw(1.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("textures/fx");
        FuzzCopyAsset("particles");
        FuzzCopyAsset("trajectories.dat");
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        return true;
    }();
    (void)once;
    if (size < 1)
        return 0;
    TXmlDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data + 1), size - 1) != tinyxml2::XML_SUCCESS)
        return 0;
    const TXmlElement* root = document.RootElement();
    if (!root)
        return 0;
    switch (data[0] % 6)
    {
    case 0:
    {
        TCadrImage strip;
        strip.mStayOnLast = true;
        strip.Load(root, true, "");
        strip.Play(2);
        strip.SetAngle(0.3f);
        Play(strip);
        strip.SetFrame(std::max(strip.mFrameCount, 1) - 1);
        break;
    }
    case 1:
    {
        TTimeCadrImage strip;
        strip.Load(root, true, "");
        strip.Load(root);
        strip.Play(2);
        Play(strip);
        break;
    }
    case 2:
    {
        TCadrImage2 sequence;
        sequence.Load(root, true);
        sequence.Reset();
        sequence.SetAngle(0.3f);
        Play(sequence);
        break;
    }
    case 3:
    {
        TParticleVectors particles;
        particles.Load(root);
        particles.Reset();
        Play(particles);
        particles.DrawLayer(-1, 1.0f);
        break;
    }
    case 4:
    {
        TrajectoryMoverCadrImage2 mover;
        mover.Load(root);
        mover.Reset();
        Play(mover);
        mover.ReleaseTextures();
        break;
    }
    default:
    {
        TEventGenerator generator;
        generator.Load(root);
        generator.Start();
        for (int frame = 0; frame < 8; ++frame)
            generator.Update(0.5f);
        generator.Stop();
        break;
    }
    }
    return 0;
}
