// The process-wide list of live code controllers, in the order they were
// made. Outside changes of objects are handed to each of them in turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CQuillController;

namespace objsvc {
class Store;
}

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

// The notification manager's callback for changes of objects: hands the
// change to every registered controller, first to last. A controller that
// goes while the change is handed round (its editor closed) is skipped.
int OnObjectChangeNotification(objsvc::Store& store, std::uint16_t category, std::uint16_t event,
                               const std::string& oid);

} // namespace quill
