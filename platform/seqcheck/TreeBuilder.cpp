/*
 * Fills a SyntaxTree's node array in parse order, with m_open as the stack of nodes still open.
 * Each stack entry remembers its last child, so Append links a new node without walking the
 * siblings. Open and Close must nest, and the root from the constructor stays open throughout.
 */
#include "platform/seqcheck/TreeBuilder.h"

namespace seqcheck {

TreeBuilder::TreeBuilder(SyntaxTree& tree, std::size_t textSize) : m_tree(tree)
{
    m_tree.m_nodes.clear();
    m_tree.m_nodes.reserve(textSize / 6 + 16);
    Node root;
    root.line = 1;
    root.column = 1;
    root.end = static_cast<std::uint32_t>(textSize);
    m_tree.m_nodes.push_back(root);
    m_open.push_back({0, kNoNode});
}

NodeId TreeBuilder::Append(const Node& node)
{
    const auto id = static_cast<NodeId>(m_tree.m_nodes.size());
    m_tree.m_nodes.push_back(node);
    OpenNode& parent = m_open.back();
    if (parent.last == kNoNode)
        m_tree.m_nodes[parent.id].first = id;
    else
        m_tree.m_nodes[parent.last].next = id;
    parent.last = id;
    return id;
}

NodeId TreeBuilder::Open(NodeKind kind, const Token& at, Kw keyword, Tok op)
{
    Node node;
    node.kind = kind;
    node.op = op;
    node.keyword = keyword;
    node.begin = static_cast<std::uint32_t>(at.offset);
    node.end = node.begin;
    node.line = static_cast<std::uint32_t>(at.line);
    node.column = static_cast<std::uint32_t>(at.column);
    const NodeId id = Append(node);
    m_open.push_back({id, kNoNode});
    return id;
}

void TreeBuilder::Close(NodeId id, std::uint32_t end, bool broken)
{
    // The root and an id that is not innermost are ignored, so the stack stays intact.
    if (m_open.size() <= 1 || m_open.back().id != id)
        return;
    m_open.pop_back();
    Node& node = m_tree.m_nodes[id];
    // A node closed before its own begin gets an empty span, never a negative one.
    node.end = end > node.begin ? end : node.begin;
    if (broken)
        node.flags |= kBroken;
    m_lastClosed = id;
}

NodeId TreeBuilder::Leaf(NodeKind kind, const Token& token, Tok op)
{
    const NodeId id = Open(kind, token, token.kind == Tok::Keyword ? token.keyword : Kw::None, op);
    Close(id, static_cast<std::uint32_t>(token.offset + token.length), false);
    return id;
}

// The id `last` stays in place so that the link from the parent or previous sibling still holds.
// For a + b with a at id 5 and 9 nodes so far, a moves to id 9 and id 5 becomes the Binary; b is
// then linked after 9. An id kept for a now means the wrapper.
NodeId TreeBuilder::Wrap(NodeId last, NodeKind kind, Tok op, Kw keyword)
{
    Node moved = m_tree.m_nodes[last];
    moved.next = kNoNode;
    const auto copy = static_cast<NodeId>(m_tree.m_nodes.size());
    m_tree.m_nodes.push_back(moved);
    // Taken only after push_back, which may move the array.
    Node& wrapper = m_tree.m_nodes[last];
    wrapper.kind = kind;
    wrapper.op = op;
    wrapper.keyword = keyword;
    wrapper.flags = 0;
    wrapper.first = copy;
    m_open.push_back({last, copy});
    return last;
}

}  // namespace seqcheck
