#pragma once
// A pool of empty lists per element type that per-frame code borrows and returns.

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/collections/BasicEnumerators.h"
#include "core/collections/CollectionUtils.h"
#include "core/collections/UnorderedArray.h"
#include "engine/Log.h"

namespace vurn {

// One global last-in, first-out stack of empty lists per element type, so
// per-frame code can borrow a list whose storage is already grown. The pool
// owns every list it ever made (lists are never freed); a borrowed list
// belongs to the borrower until it is returned. Main thread only.
//
// ListPool<T> is the pool of one element type; ListPool<> holds the helpers
// that work out the element type from the list.
template <typename T = void>
class ListPool {
public:
    using List = std::vector<T>;
    class BorrowBlock;
    class OnDemandBlock;

    // The most recently returned list, or a new one; empty either way.
    static List* Borrow() {
        State& state = GetState();
        if (state.s_listPool.Length > 0) return state.s_listPool.Pop();
        state.owned.push_back(std::make_unique<List>());
        return state.owned.back().get();
    }

    // A list already in the pool is left as it is, so double returns are harmless.
    static void Return(List* listToReturn) {
        if (listToReturn == nullptr) return;
        State& state = GetState();
        for (int i = state.s_listPool.Length - 1; i >= 0; --i) {
            if (state.s_listPool.Values[static_cast<std::size_t>(i)] == listToReturn) return;
        }
        if (!IsOwned(state, listToReturn)) {
            // Its storage belongs to someone else; keeping it would leave a dangling list in the pool.
            engine::Log::Error("ListPool.Return: the list was not borrowed from this pool");
            return;
        }
        listToReturn->clear();
        state.s_listPool.Add(listToReturn);
    }

    static BorrowBlock GetBorrowBlock() { return BorrowBlock(Borrow()); }
    static OnDemandBlock OnDemand() { return OnDemandBlock(); }

private:
    struct State {
        UnorderedArray<List*> s_listPool;
        std::vector<std::unique_ptr<List>> owned;
    };

    // Never destroyed, so blocks released during static destruction still find it.
    static State& GetState() {
        static State* state = new State();
        return *state;
    }

    static bool IsOwned(const State& state, const List* list) {
        for (auto it = state.owned.rbegin(); it != state.owned.rend(); ++it) {
            if (it->get() == list) return true;
        }
        return false;
    }
};

// Holds a borrowed list and returns it when disposed or destroyed.
template <typename T>
class ListPool<T>::BorrowBlock {
public:
    BorrowBlock() = default;
    explicit BorrowBlock(List* _list) : list(_list) {}
    BorrowBlock(const BorrowBlock&) = delete;
    BorrowBlock& operator=(const BorrowBlock&) = delete;
    BorrowBlock(BorrowBlock&& other) noexcept : list(std::exchange(other.list, nullptr)) {}
    BorrowBlock& operator=(BorrowBlock&& other) noexcept {
        if (this != &other) {
            Dispose();
            list = std::exchange(other.list, nullptr);
        }
        return *this;
    }
    ~BorrowBlock() { Dispose(); }

    void Add(T item) {
        if (list == nullptr) list = ListPool<T>::Borrow();
        list->push_back(std::move(item));
    }

    BasicListEnumerator<T> GetEnumerator() const { return BasicListEnumerator<T>(list); }
    EnumeratorIterator<BasicListEnumerator<T>> begin() const {
        return EnumeratorIterator<BasicListEnumerator<T>>(GetEnumerator());
    }
    EnumeratorSentinel end() const { return {}; }

    void Dispose() {
        if (list != nullptr) ListPool<T>::Return(list);
        list = nullptr;
    }

    List* list = nullptr;
};

// Borrows only when its list is first needed, so a path that adds nothing
// never touches the pool. Count and the enumerators never borrow.
template <typename T>
class ListPool<T>::OnDemandBlock {
public:
    class ElementProxy {
    public:
        ElementProxy(OnDemandBlock& block, int index) : m_block(block), m_index(index) {}
        operator T() const { return m_block.GetElementOfDefault(m_index); }
        ElementProxy& operator=(const T& value) {
            m_block.SetElement(m_index, value);
            return *this;
        }

    private:
        OnDemandBlock& m_block;
        int m_index;
    };

    OnDemandBlock() = default;
    OnDemandBlock(const OnDemandBlock&) = delete;
    OnDemandBlock& operator=(const OnDemandBlock&) = delete;
    OnDemandBlock(OnDemandBlock&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
    OnDemandBlock& operator=(OnDemandBlock&& other) noexcept {
        if (this != &other) {
            Dispose();
            _list = std::exchange(other._list, nullptr);
        }
        return *this;
    }
    ~OnDemandBlock() { Dispose(); }

    List& list() {
        if (_list == nullptr) _list = ListPool<T>::Borrow();
        return *_list;
    }

    int Count() const { return _list ? static_cast<int>(_list->size()) : 0; }

    void Add(T item) { list().push_back(std::move(item)); }

    T GetElementOfDefault(int index) { return CollectionUtils::GetElementOrDefault(list(), index); }

    // Grows with default values to reach the index; a negative index does nothing.
    // Takes val by value: it may be an element of this very list, which the growth moves.
    void SetElement(int index, T val) {
        // The top index cannot be reached: its size would not fit the count.
        if (index < 0 || index == std::numeric_limits<int>::max()) return;
        CollectionUtils::MinimumResize(list(), index + 1);
        CollectionUtils::SetElement(list(), index, val);
    }

    ElementProxy operator[](int i) { return ElementProxy(*this, i); }

    BasicListEnumerator<T> GetEnumerator() const { return BasicListEnumerator<T>(_list); }
    BasicEnumeratorWithIndex<T, BasicListEnumerator<T>> GetEnumeratorWithIndex() const {
        return GetEnumerator().WithIndex();
    }
    EnumeratorIterator<BasicListEnumerator<T>> begin() const {
        return EnumeratorIterator<BasicListEnumerator<T>>(GetEnumerator());
    }
    EnumeratorSentinel end() const { return {}; }

    // The list goes back to the pool; the block may be used again and borrows anew.
    void Dispose() {
        if (_list != nullptr) ListPool<T>::Return(_list);
        _list = nullptr;
    }
    void Clear() { Dispose(); }

private:
    List* _list = nullptr;
};

// Helpers that take the element type from the list.
template <>
class ListPool<void> {
public:
    template <typename T>
    static void Return(std::vector<T>* listToReturn) {
        ListPool<T>::Return(listToReturn);
    }

    // Copies into an on-demand block; an empty or missing list borrows nothing.
    template <typename T>
    static typename ListPool<T>::OnDemandBlock OnDemandCopy(const std::vector<T>* list) {
        typename ListPool<T>::OnDemandBlock block;
        if (list == nullptr) return block;
        for (const T& element : *list) block.Add(element);
        return block;
    }
    template <typename T>
    static typename ListPool<T>::OnDemandBlock OnDemandCopy(const std::vector<T>& list) {
        return OnDemandCopy(&list);
    }
};

}  // namespace vurn
