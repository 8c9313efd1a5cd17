// The symbolic names of the command, dialog and control ids that `quill
// script` takes beside their numbers (`command ID_EDIT_FIND`, `dialog
// IDD_FIND set IDC_FIND_WHAT text`).
#pragma once

#include "platform/base/WinTypes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace cli {

struct ResourceName {
    std::string_view name;
    UINT id;
};

// Every name, in the order of the headers that define the ids. One id may
// have several names (Go To Line and Backup share 33023).
const std::vector<ResourceName>& ResourceNames();

// The id of a name; nothing for an unknown name.
std::optional<UINT> IdOfResourceName(std::string_view name);

}  // namespace cli
