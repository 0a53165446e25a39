/*
 * Keeps the installed probe in one file-local pointer; ProbeName forwards each name to it and does
 * nothing while none is installed.
 */
#include "ui/NameProbe.h"

namespace {
TNameProbe gNameProbe = nullptr;
} // namespace

TNameProbe SetNameProbe(TNameProbe probe)
{
    const TNameProbe previous = gNameProbe;
    gNameProbe = probe;
    return previous;
}

void ProbeName(const std::string& file, const std::string& name)
{
    if (gNameProbe)
        gNameProbe(file, name);
}
