#pragma once
// The one list type of the game: a doubly linked list of shared references whose walk survives any
// change made during it. The enumerator has stepped past the current element when the loop body
// runs, so the body may remove that element or others; a removed element not yet visited is skipped.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

template <class T>
class TList {
    struct Node {
        std::shared_ptr<T> value;
        std::shared_ptr<Node> next;
        Node* prev = nullptr;
        bool linked = false;
    };

public:
    class Enumerator {
    public:
        explicit Enumerator(std::shared_ptr<Node> first) : cur(std::move(first)) {}
        // The next element still in the list, or null at the end.
        std::shared_ptr<T> Next() {
            while (cur && !cur->linked) cur = cur->next;
            if (!cur) return nullptr;
            std::shared_ptr<T> v = cur->value;
            cur = cur->next;
            return v;
        }
        // The next element of type U, skipping entries of other types.
        template <class U>
        std::shared_ptr<U> NextOf() {
            while (auto v = Next())
                if (auto u = std::dynamic_pointer_cast<U>(v)) return u;
            return nullptr;
        }

    private:
        std::shared_ptr<Node> cur;
    };

    TList() : head(std::make_shared<Node>()) { head->linked = true; }
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() { Clear(); }

    Enumerator Enumerate() const { return Enumerator(head->next); }

    // Calls fn for every element (of type U, when given), with the walk rules above.
    template <class U = T, class F>
    void ForEach(F&& fn) const {
        auto e = Enumerate();
        while (auto v = e.template NextOf<U>()) fn(v);
    }

    void AddLast(std::shared_ptr<T> v) { InsertAfter(tail ? tail : head.get(), std::move(v)); }
    void AddFirst(std::shared_ptr<T> v) { InsertAfter(head.get(), std::move(v)); }

    // Removes the first element equal to v; false when there is none.
    bool Remove(const std::shared_ptr<T>& v) {
        for (Node* n = head->next.get(); n; n = n->next.get())
            if (n->value == v) {
                Unlink(n);
                return true;
            }
        return false;
    }
    std::shared_ptr<T> RemoveFirst() {
        if (!head->next) return nullptr;
        auto v = head->next->value;
        Unlink(head->next.get());
        return v;
    }
    std::shared_ptr<T> RemoveLast() {
        if (!tail) return nullptr;
        auto v = tail->value;
        Unlink(tail);
        return v;
    }

    std::shared_ptr<T> First() const { return head->next ? head->next->value : nullptr; }
    std::shared_ptr<T> Last() const { return tail ? tail->value : nullptr; }
    size_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }

    std::shared_ptr<T> ValueAtIndex(size_t index) const {
        size_t i = 0;
        for (Node* n = head->next.get(); n; n = n->next.get(), ++i)
            if (i == index) return n->value;
        throw std::runtime_error("List index out of range");
    }

    bool Contains(const std::shared_ptr<T>& v) const {
        for (Node* n = head->next.get(); n; n = n->next.get())
            if (n->value == v) return true;
        return false;
    }

    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> out;
        for (Node* n = head->next.get(); n; n = n->next.get()) out.push_back(n->value);
        return out;
    }

    void Clear() {
        std::shared_ptr<Node> n = std::move(head->next);
        while (n) {  // iterative, so long lists do not unwind recursively
            n->linked = false;
            n->value = nullptr;
            n->prev = nullptr;
            n = std::move(n->next);
        }
        tail = nullptr;
        count = 0;
    }

    // Stable sort by less(a, b); the list is rebuilt, so walks in progress end.
    void Sort(const std::function<bool(const std::shared_ptr<T>&, const std::shared_ptr<T>&)>& less) {
        auto items = ToVector();
        std::stable_sort(items.begin(), items.end(), less);
        Clear();
        for (auto& v : items) AddLast(v);
    }

private:
    void InsertAfter(Node* at, std::shared_ptr<T> v) {
        auto n = std::make_shared<Node>();
        n->value = std::move(v);
        n->linked = true;
        n->prev = at;
        n->next = at->next;
        if (n->next) n->next->prev = n.get();
        if (at == tail || !tail) tail = n.get();
        at->next = n;
        ++count;
    }

    // Takes the node out of the chain; it keeps its forward link so an enumerator standing on it
    // can still walk on.
    void Unlink(Node* n) {
        Node* p = n->prev;
        std::shared_ptr<Node> self = p->next;  // keeps n alive while relinking
        p->next = n->next;
        if (n->next) n->next->prev = p;
        if (tail == n) tail = (p == head.get()) ? nullptr : p;
        n->linked = false;
        n->value = nullptr;
        n->prev = nullptr;
        --count;
    }

    std::shared_ptr<Node> head;  // sentinel
    Node* tail = nullptr;
    size_t count = 0;
};
