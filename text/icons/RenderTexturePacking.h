#pragma once
// The packing tree of the shared icon texture: squares placed side by side,
// the tree growing up or right as they come, largest first.
#include <vector>

#include "engine/math/RectInt.h"

namespace vurn {

// Known in the system as SceneObjectsToRenderTexture::Packing. A flat list of
// value nodes, cleared and refilled at each packing, so a repacking of the
// same set allocates nothing once warm.
class RenderTexturePacking {
public:
    struct Node {
        enum class Direction { Up = 0, Right = 1 };

        int index = -1;
        int parent = -1;
        int upNode = -1;
        int rightNode = -1;
        bool used = false;
        engine::RectInt rect;
        int usedArea = 0;

        int x() const { return rect.x; }
        int y() const { return rect.y; }
        int w() const { return rect.width; }
        int h() const { return rect.height; }
        int area() const { return rect.width * rect.height; }
        int freeArea() const { return area() - usedArea; }

        static Node Default() { return Node{}; }
    };

    int currentRoot = -1;
    std::vector<Node> nodes;

    void Clear();
    // Places a padded square of side `size` and returns the node it takes;
    // Node::Default() when it could not be placed.
    Node Insert(int size);
    // The atlas size: the root's, 0 x 0 while empty.
    engine::Vector2Int PackedSize() const;

private:
    int AddNode(engine::RectInt rect, int parent);
    int FindNode(int node, int w, int h) const;
    void SplitNode(int node, int w, int h);
    Node Grow(int w, int h);
};

} // namespace vurn
