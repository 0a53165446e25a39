// A ui description file, read by the plain holder and by the select-user
// window's holder; every descriptor and style is then looked up by name.
#include "FuzzSupport.h"

#include "ui/UIBaseBox.h"
#include "ui/UIInfoHolder.h"

namespace {

void Read(TUIInfoHolder& holder, const uint8_t* data, size_t size)
{
    if (!holder.LoadBytes(reinterpret_cast<const char*>(data), size))
        return;
    for (TUIBaseBox* info : holder.mInfos)
        holder.FindInfo(info->mName);
    for (const auto& [name, style] : holder.mStyles)
        holder.FindStyle(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    TUIInfoHolder plain;
    Read(plain, data, size);
    TUIInfoHolderSelectUser selectUser;
    Read(selectUser, data, size);
    return 0;
}
