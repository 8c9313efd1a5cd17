// Movable global memory blocks, the currency of clipboard data. A block is a
// byte buffer; GlobalLock gives its bytes, which stay valid until the block is
// resized or freed.
#pragma once

#include "platform/afx/AfxTypes.h"

#include <vector>

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = GMEM_SHARE;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

namespace afx {
struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};
}

HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes);
HGLOBAL GlobalFree(HGLOBAL hMem);  // answers null on success
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
std::size_t GlobalSize(HGLOBAL hMem);
