// The process-wide list of live code controllers, in the order they were
// made. Outside changes of objects are handed to each of them in turn.
#pragma once

#include <vector>

class CQuillController;

namespace quill {

class ControllerRegistry {
public:
    // Appends a controller; answers whether it is now the only one.
    static bool Add(CQuillController* controller);
    // Removes the first entry of a controller; answers whether the registry
    // is empty afterwards.
    static bool Remove(CQuillController* controller);
    static const std::vector<CQuillController*>& Controllers();
    static bool Contains(const CQuillController* controller);
};

} // namespace quill
