/*
 * Represents each memory handle as a pointer to a heap block of zero-filled bytes with a lock
 * count.
 */
#include "platform/afx/GlobalMemory.h"

HGLOBAL GlobalAlloc(UINT, std::size_t dwBytes)
{
    auto* block = new afx::GlobalBlock;
    block->bytes.assign(dwBytes, '\0');
    return block;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    delete hMem;
    return nullptr;
}

void* GlobalLock(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return nullptr;
    ++hMem->locks;
    return hMem->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    if (hMem == nullptr || hMem->locks == 0)
        return FALSE;
    // FALSE also marks the last successful unlock: after two locks, the first unlock gives TRUE,
    // the second FALSE.
    return --hMem->locks > 0;
}

std::size_t GlobalSize(HGLOBAL hMem) { return hMem != nullptr ? hMem->bytes.size() : 0; }
