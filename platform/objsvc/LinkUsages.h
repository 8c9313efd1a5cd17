// Where the links made from a template, or answering a substitution
// question, are used: each link with the code object that holds it, found
// through indexed queries in a fixed number of statements however many
// links there are; and the lines the links were shown on, which the editor
// keeps beside the code when it saves it, so that they need not be found by
// reading every holder's text.
#pragma once

#include "platform/objsvc/Objects.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace objsvc {

// Objects are named by identifier string (empty: none), so that listing
// many needs no look at each.
struct LinkUsage {
    std::string reference;
    std::string referenceName;
    std::string code;  // the code object that holds the link; empty when none does
    std::string codeName;
    std::string parent;  // what encloses the code object
    std::string parentName;
    bool parentIsSEQBlock = false;  // the code is a SEQ block's
    bool templateCode = false;      // the code is an ST template's
    // The zero-based line the link's block was shown on when the editor last
    // saved the code; nullopt when that is not known (the code was written
    // otherwise since, or by an older program).
    std::optional<long> line;
};

// The links of the template `target`, or those with an answer to the
// question `target`, in identifier order; nullopt when `target` is neither.
// Runs inside the caller's transaction.
std::optional<std::vector<LinkUsage>> LinkUsagesOf(const COidHandleBase& target);

// Keeps beside the code of `code` the shown line of each of its links
// (identifier string, zero-based line). Written after the code inside the
// same transaction; the next write of the code forgets them.
void KeepLinkLines(const COidHandleBase& code, const std::vector<std::pair<std::string, long>>& lines);

}  // namespace objsvc
