#pragma once
// A tween made of tweens, intervals and callbacks placed on one timeline.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Appended items play one after another, joined ones with the last appended.
// The sequence steps its children itself; their own update settings are
// ignored in favour of the sequence's. Its ease is Linear unless set.
class Sequence : public Tweener {
public:
    Sequence();
    ~Sequence() override;

    Sequence& Append(std::shared_ptr<Tweener> tweener);
    // Starts with the last appended item.
    Sequence& Join(std::shared_ptr<Tweener> tweener);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    struct Item {
        float at = 0;
        std::shared_ptr<Tweener> tweener;
        std::function<void()> callback;
        bool done = false;
    };

    bool Adoptable(const Tweener* tweener) const;
    void Add(Item item, float length);
    void Apply(double eased, float elapsed) override;

    std::vector<Item> m_items;
    float m_end = 0;
    float m_lastStart = 0;
    float m_time = 0;
};

} // namespace engine
