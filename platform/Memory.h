#pragma once
// Hands the heap's freed pages back to the system. A screen change frees the
// old screen's pictures and records in one go; without this the allocator
// keeps those pages as the process's own for good.

namespace orv {

void ReturnFreedMemory();

} // namespace orv
