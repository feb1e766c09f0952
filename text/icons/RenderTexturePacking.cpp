// The packing tree of the shared icon texture.
#include "text/icons/RenderTexturePacking.h"

namespace vurn {

// Packs squares into one growing rectangle, kept as a tree of rectangles in a flat list and linked
// by index. Insert looks for an unused node that fits, places the square in its lower left corner
// and turns what is left into free child nodes; when nothing fits, it enlarges the root and
// searches again. Squares must arrive largest first, because growing upward adds a strip only as
// wide as the current root.
void RenderTexturePacking::Clear() {
    currentRoot = -1;
    nodes.clear();
}

engine::Vector2Int RenderTexturePacking::PackedSize() const {
    if (currentRoot < 0) return engine::Vector2Int(0, 0);
    const Node& root = nodes[static_cast<std::size_t>(currentRoot)];
    return engine::Vector2Int(root.w(), root.h());
}

int RenderTexturePacking::AddNode(engine::RectInt rect, int parent) {
    Node node;
    node.index = static_cast<int>(nodes.size());
    node.parent = parent;
    node.rect = rect;
    nodes.push_back(node);
    return node.index;
}

// Returns a copy, since a reference into the list would not survive a later AddNode that
// reallocates it.
RenderTexturePacking::Node RenderTexturePacking::Insert(int size) {
    if (currentRoot < 0) {
        // The first object takes the root whole; no used area is recorded for it.
        currentRoot = AddNode(engine::RectInt(0, 0, size, size), -1);
        nodes[static_cast<std::size_t>(currentRoot)].used = true;
        return nodes[static_cast<std::size_t>(currentRoot)];
    }
    const int found = FindNode(currentRoot, size, size);
    if (found >= 0) {
        SplitNode(found, size, size);
        return nodes[static_cast<std::size_t>(found)];
    }
    return Grow(size, size);
}

// A used node is not handed out again; the search goes on in its children, and a missing child
// (-1) ends it.
int RenderTexturePacking::FindNode(int node, int w, int h) const {
    if (node < 0) return -1;
    const Node& n = nodes[static_cast<std::size_t>(node)];
    if (!n.used) return (w <= n.w() && h <= n.h()) ? node : -1;
    // The child with less free space first, so space fills up tightly; on a
    // tie, or without a right child, the right child first.
    int first = n.rightNode;
    int second = n.upNode;
    if (n.rightNode >= 0 && n.upNode >= 0 &&
        nodes[static_cast<std::size_t>(n.upNode)].freeArea() < nodes[static_cast<std::size_t>(n.rightNode)].freeArea()) {
        first = n.upNode;
        second = n.rightNode;
    }
    const int result = FindNode(first, w, h);
    return result >= 0 ? result : FindNode(second, w, h);
}

void RenderTexturePacking::SplitNode(int node, int w, int h) {
    // The area counts for the node and its ancestors, so that freeArea can steer FindNode to the
    // fuller branch.
    for (int i = node; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        nodes[static_cast<std::size_t>(i)].usedArea += w * h;
        nodes[static_cast<std::size_t>(i)].used = true;
    }
    const engine::RectInt r = nodes[static_cast<std::size_t>(node)].rect;
    // The strip above keeps the full width and the one beside only the square's height, so they
    // cannot overlap: 50 x 50 placed in 100 x 72 leaves 100 x 22 above and 50 x 50 to the right.
    const engine::RectInt up(r.x, r.y + h, r.width, r.height - h);
    const engine::RectInt right(r.x + w, r.y, r.width - w, h);
    auto inside = [&r](const engine::RectInt& c) {
        return c.width > 0 && c.height > 0 && c.x >= r.x && c.y >= r.y && c.x + c.width <= r.x + r.width &&
               c.y + c.height <= r.y + r.height;
    };
    if (inside(up)) {
        const int child = AddNode(up, node);
        nodes[static_cast<std::size_t>(node)].upNode = child;
    }
    if (inside(right)) {
        const int child = AddNode(right, node);
        nodes[static_cast<std::size_t>(node)].rightNode = child;
    }
}

RenderTexturePacking::Node RenderTexturePacking::Grow(int w, int h) {
    // A copy, because AddNode can move the list's storage.
    const Node oldRoot = nodes[static_cast<std::size_t>(currentRoot)];
    const int width = oldRoot.w();
    const int height = oldRoot.h();
    // Right only while the atlas would stay no wider than tall.
    const bool growRight = h <= height && width + w <= height;
    // After a square of 100, one of 50 grows the root up to 100 x 150; a second fills that strip,
    // and a third grows it right to 150 x 150.
    const engine::RectInt rootRect = growRight ? engine::RectInt(0, 0, width + w, height)
                                               : engine::RectInt(0, 0, width, height + h);
    const int root = AddNode(rootRect, -1);
    Node& newRoot = nodes[static_cast<std::size_t>(root)];
    newRoot.used = true;
    newRoot.usedArea = oldRoot.usedArea;
    newRoot.upNode = oldRoot.index;
    // Both links start at the old root; the new strip then replaces one of them.
    newRoot.rightNode = oldRoot.index;
    nodes[static_cast<std::size_t>(oldRoot.index)].parent = root;
    currentRoot = root;
    if (growRight) {
        const int strip = AddNode(engine::RectInt(width, 0, w, height), root);
        nodes[static_cast<std::size_t>(root)].rightNode = strip;
    } else {
        const int strip = AddNode(engine::RectInt(0, height, width, h), root);
        nodes[static_cast<std::size_t>(root)].upNode = strip;
    }
    const int found = FindNode(currentRoot, w, h);
    if (found < 0) return Node::Default();
    SplitNode(found, w, h);
    return nodes[static_cast<std::size_t>(found)];
}

} // namespace vurn
