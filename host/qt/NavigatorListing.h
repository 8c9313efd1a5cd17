// What the Project Navigator lists: every object of the current
// configuration database with its kind and its enclosing object, read
// through the object services in one read transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vedra {

struct NavigatorEntry {
    std::string oid;
    std::string objectClass;
    std::string typeName;
    std::string name;
    std::string parentOid;  // empty at the top
    std::string parentName;
    std::string parentType;
    // What opening the entry opens: the object that holds its code (a
    // template's code object, an ST block's), else the object itself.
    std::string openOid;
};

// The objects in identifier order, each with the object its open shows; nothing when the listing failed (the
// failure has been reported through the error manager).
std::optional<std::vector<NavigatorEntry>> ListNavigatorEntries();

// The heading under which objects of a class are listed, and the place of
// that heading among the others.
std::string KindHeading(const std::string& objectClass);
int KindOrder(const std::string& objectClass);

}  // namespace vedra
