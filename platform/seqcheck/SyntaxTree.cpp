/*
 * Gives node kinds their names and finds the nodes that hold a text offset. PathTo walks from the
 * root through first-child and next-sibling links, and NodeAt takes the last node of that path.
 */
#include "platform/seqcheck/SyntaxTree.h"

#include <array>

namespace seqcheck {
namespace {

// Indexed by the NodeKind value, so the order must match the enum. The assertion below compares
// only the counts; two swapped names would pass it.
constexpr std::array<std::string_view, 67> kKindNames = {
    "Text", "Pou", "Method", "Extends", "Implements", "Body", "TypeBlock", "TypeDef", "Configuration",
    "Resource", "Task", "ProgramConfig", "Namespace", "Using", "DottedName", "VarSection", "VarDecl",
    "NamedType", "StringType", "SubrangeType", "EnumType", "EnumValue", "ArrayType", "Range", "RefType",
    "StructType", "Field", "ArrayInit", "RepeatInit", "StructInit", "FieldInit", "Step", "Association",
    "Qualifier", "Transition", "StepList", "Action", "Empty", "Assign", "CallStatement", "If", "ElsIf",
    "Else", "Case", "CaseBranch", "CaseLabel", "For", "While", "Repeat", "Exit", "Continue", "Return",
    "Literal", "NameRef", "This", "Super", "Member", "Index", "Deref", "Call", "ArgumentList",
    "FormalArgument", "OutputArgument", "Unary", "Binary", "Paren", "Name",
};
static_assert(kKindNames.size() == static_cast<std::size_t>(NodeKind::Name) + 1);

}  // namespace

std::string_view KindName(NodeKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::vector<NodeId> SyntaxTree::PathTo(std::size_t offset) const
{
    std::vector<NodeId> path;
    if (m_nodes.empty())
        return path;
    NodeId at = Root();
    path.push_back(at);
    // Spans are half-open, so an offset at a node's end belongs to a sibling that begins there.
    // The walk never backs up: when no child holds the offset, the siblings run out and the path
    // ends at their parent. The root is not tested, so an offset past the text gives the root
    // alone.
    for (NodeId c = m_nodes[at].first; c != kNoNode;) {
        const Node& n = m_nodes[c];
        if (offset >= n.begin && offset < n.end) {
            path.push_back(c);
            c = n.first;
            continue;
        }
        c = n.next;
    }
    return path;
}

NodeId SyntaxTree::NodeAt(std::size_t offset) const
{
    const std::vector<NodeId> path = PathTo(offset);
    return path.empty() ? Root() : path.back();
}

}  // namespace seqcheck
