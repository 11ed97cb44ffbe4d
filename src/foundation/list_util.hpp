#pragma once
// Helpers on the game's list type, and the list that holds each value at most once.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/list.hpp"
#include "platform/random.hpp"

template <class T>
void ListAppend(TList<T>& list, std::shared_ptr<T> value) {
    list.AddLast(std::move(value));
}

// The first value, removed from the list; null for an empty list.
template <class T>
std::shared_ptr<T> ListPopFirst(TList<T>& list) {
    return list.RemoveFirst();
}

// The last value; the first entry equal to it is removed (the last one whenever values are unique).
template <class T>
std::shared_ptr<T> ListPopLast(TList<T>& list) {
    auto value = list.Last();
    if (value) list.Remove(value);
    return value;
}

// Appends every non-null value of the source, in order.
template <class T>
void ListAppendAll(TList<T>& target, const TList<T>& source) {
    for (auto& v : source.ToVector())
        if (v) target.AddLast(v);
}

// A uniformly chosen value; null for an empty list.
template <class T>
std::shared_ptr<T> ListRandomItem(const TList<T>& list) {
    if (list.IsEmpty()) return nullptr;
    return list.ValueAtIndex(size_t(RandInt(0, int(list.Count()) - 1)));
}

// A new list of the same values in shuffled order; the source is not changed.
template <class T>
std::unique_ptr<TList<T>> ShuffleList(const TList<T>& list) {
    auto items = list.ToVector();
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) std::swap(items[size_t(i)], items[size_t(RandInt(0, n - 1))]);
    auto shuffled = std::make_unique<TList<T>>();
    for (auto& v : items) shuffled->AddLast(v);
    return shuffled;
}

// A list that takes each value at most once. It remembers every value added until Clear, also when
// the value is taken out of the list by the inherited remove operations.
template <class T>
class TUniqueList : public TList<T> {
public:
    // Appends the value and answers true, or answers false and adds nothing when it was added before.
    bool AddLast(std::shared_ptr<T> value) {
        if (!added.emplace(value.get(), value).second) return false;
        TList<T>::AddLast(std::move(value));
        return true;
    }
    void Clear() {
        TList<T>::Clear();
        added.clear();
    }
    // 1 when the value was added (a look-up, not a walk of the list).
    int Contains(const std::shared_ptr<T>& value) const { return added.count(value.get()) ? 1 : 0; }

private:
    std::map<const T*, std::shared_ptr<T>> added;
};

template <class T>
std::unique_ptr<TUniqueList<T>> CreateUniqueList() {
    return std::make_unique<TUniqueList<T>>();
}
