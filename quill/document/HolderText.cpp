/*
 * Fills numbered placeholders in string-table messages and uses that to describe who holds a lock.
 */
#include "quill/document/HolderText.h"

#include "platform/afx/Resources.h"
#include "quill/resources/StringIds.h"

#include <vector>

namespace quill::document {

std::string FormatMessageText(UINT id, std::initializer_list<std::string> values)
{
    const std::vector<std::string> args(values);
    const std::string pattern = AfxLoadString(id);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "%1" gives index 0 and "%2" index 1. A character below '1' wraps to a huge index, and a
        // final '%' gets args.size(); both fail the range test, so the '%' is kept as text.
        const std::size_t index = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : args.size();
        if (pattern[i] == '%' && index < args.size()) {
            text += args[index];
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

std::string HolderText(const objsvc::LockHolder& holder)
{
    // A holder without a user name is shown as "?".
    const std::string user = holder.user.empty() ? std::string("?") : holder.user;
    if (holder.thisProcess)
        return FormatMessageText(IDS_HOLDER_THIS_PROCESS, {user});
    return FormatMessageText(IDS_HOLDER_PROCESS, {user, std::to_string(holder.pid), holder.host});
}

}  // namespace quill::document
