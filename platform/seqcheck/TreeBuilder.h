// Builds the syntax tree while the parser reads: a node opens at its first
// token, takes the nodes opened after it as children, and closes after its
// last token.
#pragma once

#include <vector>

#include "platform/seqcheck/SyntaxTree.h"

namespace seqcheck {

class TreeBuilder {
public:
    TreeBuilder(SyntaxTree& tree, std::size_t textSize);

    // A node as the last child of the innermost open one, open itself.
    NodeId Open(NodeKind kind, const Token& at, Kw keyword = Kw::None, Tok op = Tok::End);
    // Closes the innermost open node, `id`, at `end`.
    void Close(NodeId id, std::uint32_t end, bool broken);
    // A node without children, spanning `token`.
    NodeId Leaf(NodeKind kind, const Token& token, Tok op = Tok::End);
    // Makes the closed node `last` (the last child of the innermost open
    // node) the first child of a new open node that takes its place: the
    // left operand of a binary operator, the base of a.b, a[i], a^, a().
    // The new node keeps the id `last`; the old one moves.
    NodeId Wrap(NodeId last, NodeKind kind, Tok op = Tok::End, Kw keyword = Kw::None);
    // The node closed most recently.
    NodeId LastClosed() const { return m_lastClosed; }

    Node& operator[](NodeId id) { return m_tree.m_nodes[id]; }

private:
    struct OpenNode {
        NodeId id;
        NodeId last;
    };
    NodeId Append(const Node& node);

    SyntaxTree& m_tree;
    std::vector<OpenNode> m_open;
    NodeId m_lastClosed = kNoNode;
};

}  // namespace seqcheck
