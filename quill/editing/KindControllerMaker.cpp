/*
 * Holds one process-wide function pointer, null until set, through which controllers are created
 * without this layer depending on the concrete kinds.
 */
#include "quill/editing/KindControllerMaker.h"

namespace quill {
namespace {

KindControllerMaker& InstalledMaker()
{
    static KindControllerMaker maker = nullptr;
    return maker;
}

} // namespace

void SetKindControllerMaker(KindControllerMaker maker) { InstalledMaker() = maker; }

CQuillController* NewKindController(int kind)
{
    KindControllerMaker maker = InstalledMaker();
    return maker != nullptr ? maker(kind) : nullptr;
}

} // namespace quill
