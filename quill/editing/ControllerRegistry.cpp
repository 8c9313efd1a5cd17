/*
 * Keeps raw controller pointers in one function-local vector that all the methods share. The
 * registry never deletes a controller, so each must be removed before its pointer goes stale.
 */
#include "quill/editing/ControllerRegistry.h"

#include "quill/editing/QuillController.h"

#include <algorithm>

namespace quill {
namespace {

// Pointers to the live controllers, oldest first; no entry is null.
std::vector<CQuillController*>& Entries()
{
    static std::vector<CQuillController*> entries;
    return entries;
}

} // namespace

bool ControllerRegistry::Add(CQuillController* controller)
{
    Entries().push_back(controller);
    return Entries().size() == 1;
}

bool ControllerRegistry::Remove(CQuillController* controller)
{
    auto& entries = Entries();
    auto it = std::find(entries.begin(), entries.end(), controller);
    if (it != entries.end())
        entries.erase(it);
    // Also true when the controller was not found and the list was already empty.
    return entries.empty();
}

// This is the live list, not a copy: an Add or Remove during a loop over it can invalidate the
// iterators.
const std::vector<CQuillController*>& ControllerRegistry::Controllers()
{
    return Entries();
}

bool ControllerRegistry::Contains(const CQuillController* controller)
{
    const auto& entries = Entries();
    return std::find(entries.begin(), entries.end(), controller) != entries.end();
}

} // namespace quill
