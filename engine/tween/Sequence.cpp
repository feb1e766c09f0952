// Sequence: placing items on its timeline and stepping them through it.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace engine {

Sequence::Sequence() : Tweener(0) { SetEase(Ease::Linear); }

Sequence::~Sequence() = default;

void Sequence::Add(Item item, float length) {
    if (item.tweener) item.tweener->SetNested();
    m_end = std::max(m_end, item.at + length);
    m_items.push_back(std::move(item));
    SetDuration(m_end);
}

bool Sequence::Adoptable(const Tweener* tweener) const {
    if (!tweener) return false;
    if (tweener == this || tweener->IsNested()) {
        Log::Error("A tween can be placed in one sequence only, and never in itself");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(std::shared_ptr<Tweener> tweener) {
    if (!Adoptable(tweener.get())) return *this;
    m_lastStart = m_end;
    const float length = tweener->TotalDuration();
    Add(Item{m_end, std::move(tweener), nullptr}, length);
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tweener> tweener) {
    if (!Adoptable(tweener.get())) return *this;
    const float length = tweener->TotalDuration();
    Add(Item{m_lastStart, std::move(tweener), nullptr}, length);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    m_lastStart = m_end;
    m_end += std::max(seconds, 0.0f);
    SetDuration(m_end);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    m_lastStart = m_end;
    Add(Item{m_end, nullptr, std::move(callback)}, 0);
    return *this;
}

void Sequence::Apply(double eased, float elapsed) {
    const bool finishing = elapsed >= duration();
    const float now = finishing ? duration() : static_cast<float>(eased * duration());
    const float before = m_time;
    m_time = now;
    // By index: a callback may append (it then plays when the timeline reaches it).
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        // The slack: the timeline's float sums may land just short of an item.
        if (item.done || now + 1e-6f < item.at) continue;
        if (!item.tweener) {
            item.done = true;
            // Moved out: the callback may append, moving the items.
            if (auto callback = std::move(item.callback)) callback();
            continue;
        }
        const auto tweener = item.tweener;
        const float delta = std::max(0.0f, now - std::max(before, item.at));
        if (finishing) {
            tweener->Kill(true);
        } else {
            tweener->Advance(delta);
        }
        m_items[i].done = !tweener->IsActive();
    }
}

} // namespace engine
