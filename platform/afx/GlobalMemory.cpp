/*
 * Implements memory handles as pointers to heap blocks. Resizing keeps the handle but may move the
 * bytes, so a pointer from GlobalLock must be fetched again; locks are only counted.
 */
#include "platform/afx/GlobalMemory.h"

HGLOBAL GlobalAlloc(UINT, std::size_t dwBytes)
{
    auto* block = new afx::GlobalBlock;
    block->bytes.assign(dwBytes, '\0');
    return block;
}

// New bytes are zero: the buffer grows with zeroes whatever the flags.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, std::size_t dwBytes, UINT)
{
    if (hMem == nullptr)
        return nullptr;
    hMem->bytes.resize(dwBytes, '\0');
    return hMem;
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
    // Answers whether locks remain: after two locks, the first unlock gives TRUE and the second
    // FALSE.
    return --hMem->locks > 0;
}

std::size_t GlobalSize(HGLOBAL hMem) { return hMem != nullptr ? hMem->bytes.size() : 0; }
