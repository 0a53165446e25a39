// Writes the binary path table from its readable description, measuring the
// segments with the engine's own spline code so the stored lengths are the
// ones the movers expect.
//     make_trajectories tools/trajectories.txt assets/trajectories.dat
#include "graphics/RenderHelpers.h"
#include "graphics/Trajectory.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2; every other failure exits with 1.
    if (argc != 3)
    {
        std::cerr << "usage: make_trajectories DESCRIPTION OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in)
    {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    TTrajectoryLibrary library;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::string first;
        // Blank lines and lines whose first word starts with '#' are skipped.
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "path")
        {
            auto path = std::make_unique<TTrajectory>();
            // The name must be strictly shorter than kNameSize; a missing or too long name stops
            // the run.
            if (!(words >> path->mName) || path->mName.size() >= TTrajectoryLibrary::kNameSize)
            {
                std::cerr << argv[1] << ":" << lineNumber << ": a path needs a name of at most 19 characters\n";
                return 1;
            }
            library.mTrajectories.push_back(std::move(path));
            continue;
        }
        // Any other line is a knot for the most recently opened path.
        if (library.mTrajectories.empty())
        {
            std::cerr << argv[1] << ":" << lineNumber << ": a knot before the first path\n";
            return 1;
        }
        TTrajectoryPoint knot;
        // The line is read again from its start, so its first word is parsed as x.
        std::istringstream numbers(line);
        float degrees = 0.0f;
        if (!(numbers >> knot.x >> knot.y))
        {
            std::cerr << argv[1] << ":" << lineNumber << ": a knot needs x and y\n";
            return 1;
        }
        // The angle, given in degrees, is converted and stored only when all four optional fields
        // read; a line with just x and y sets nothing more.
        if (numbers >> knot.scale >> degrees >> knot.angleFactor >> knot.scaleFactor)
            knot.angle = DegToRad(degrees);
        library.mTrajectories.back()->mPoints.push_back(knot);
    }
    for (auto& path : library.mTrajectories)
    {
        // Checked only after the whole file is read, so the error names the path rather than a
        // line.
        if (path->mPoints.size() < 2)
        {
            std::cerr << "path " << path->mName << " needs at least two knots\n";
            return 1;
        }
        path->mPointCount = int32_t(path->mPoints.size());
        // Segments are measured before UpdateLength, whose total mLength is printed below.
        path->ComputeSegmentLengths();
        path->UpdateLength();
        std::printf("%-19s %3zu knots, length %.3f\n", path->mName.c_str(), path->mPoints.size(),
                    double(path->mLength));
    }
    const std::vector<uint8_t> bytes = library.SaveBytes();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream state after the write also catches an output file that could not be opened.
    if (!out)
    {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
