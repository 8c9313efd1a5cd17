// The code objects of a configuration as Find in Configuration, Replace in
// Configuration and Where Used see them: every object the editor opens (ST
// code, ST template code, SEQ blocks, text objects) that the user may read,
// with its navigator path and its code as the editor shows it.
#pragma once

#include "platform/objsvc/Objects.h"
#include "quill/links/LinkReader.h"

#include <optional>
#include <string>
#include <vector>

namespace quill::workspace {

// The code object kind numbers the document sends its view.
constexpr int kKindSTCode = 0;
constexpr int kKindSTTemplate = 1;
constexpr int kKindSEQBlock = 2;
constexpr int kKindTextObject = 3;

struct CodeObject {
    std::string oid;       // what the editor opens: the SEQ block, else the object itself
    std::string name;
    int kind = kKindSTCode;
    // A host path: the names of the enclosing objects, outermost first, then
    // the identifier string, separated by backslashes.
    std::string path;
    COidHandle<CpoPObject> code;  // the object that holds the code text; null for a SEQ block without code yet
};

// Which objects a search covers: those enclosed (at any depth) by `within`
// (an identifier string; the object itself too), all when it is empty; and
// of one kind only when `kind` is set.
struct Scope {
    std::string within;
    std::optional<int> kind;
};

// "ST Code", "ST Template", "SEQ Block" or "Text Object".
std::string KindName(int kind);

// The code objects in scope, in identifier order, read in one transaction;
// nothing when the user may not read, or (reported) when the read failed.
// Throws std::invalid_argument when `within` names no object.
std::vector<CodeObject> ListCodeObjects(const Scope& scope);

// The object's code as the editor shows it: stored links tidied and shown as
// their blocks (short or long as stored), question markers by the names of
// their questions; a text object's text byte for byte.
std::string ShownCode(const CodeObject& object);
// The same for many objects, their codes and links read a few statements
// for all of them.
std::vector<std::string> ShownCodes(const std::vector<CodeObject>& objects);
// The same from the object's stored code as read, its links through `renderer`.
std::string ShownCodeOf(const CodeObject& object, std::string stored, links::StoreLinkRenderer& renderer);

// The stored code of an object (empty when there is none or it could not be
// read, which is reported), and of many in one transaction and a statement.
std::string StoredCode(const CodeObject& object);
std::vector<std::string> StoredCodes(const std::vector<CodeObject>& objects);

}  // namespace quill::workspace
