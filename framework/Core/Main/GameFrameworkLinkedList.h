#pragma once
// A doubly linked list that recycles its nodes: a node taken out of the list is cleared and parked
// in a first-in first-out cache, and insertions by value reuse parked nodes before allocating.
// The list owns every node it links or parks; a node must not be used after it was removed.

#include "engine/core/exception.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

namespace Zarvo {

template <typename T>
class GameFrameworkLinkedList;

template <typename T>
class LinkedListNode {
public:
    explicit LinkedListNode(T value)
        : value_(std::move(value))
    {
    }
    LinkedListNode(const LinkedListNode&) = delete;
    LinkedListNode& operator=(const LinkedListNode&) = delete;

    T& Value() { return value_; }
    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }
    // Neighbours in the list; nullptr at either end and for a node that is not linked.
    LinkedListNode* Next() const { return list_ != nullptr ? next_ : nullptr; }
    LinkedListNode* Previous() const { return list_ != nullptr ? previous_ : nullptr; }
    // The list the node is linked in, nullptr when it is not linked.
    const GameFrameworkLinkedList<T>* List() const { return list_; }

private:
    friend class GameFrameworkLinkedList<T>;

    T value_;
    LinkedListNode* next_ = nullptr;
    LinkedListNode* previous_ = nullptr;
    const GameFrameworkLinkedList<T>* list_ = nullptr;
};

template <typename T>
class GameFrameworkLinkedList {
public:
    using Node = LinkedListNode<T>;

    // Walks the values; a change of the list while walking makes the next step throw.
    class Enumerator {
    public:
        explicit Enumerator(const GameFrameworkLinkedList* list)
            : m_List(list)
        {
            if (list == nullptr) {
                throw engine::ArgumentException("Linked list is invalid.");
            }
            m_Version = list->version_;
        }

        const T& Current() const { return m_Current->value_; }
        // False once past the last value.
        bool MoveNext()
        {
            CheckVersion();
            if (m_Done) {
                return false;
            }
            m_Current = m_Current == nullptr ? m_List->head_ : m_Current->next_;
            if (m_Current == nullptr) {
                m_Done = true;
                return false;
            }
            return true;
        }
        // Starts again before the first value.
        void Reset()
        {
            CheckVersion();
            m_Current = nullptr;
            m_Done = false;
        }
        void Dispose() { }

    private:
        void CheckVersion() const
        {
            if (m_Version != m_List->version_) {
                throw engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            }
        }

        const GameFrameworkLinkedList* m_List;
        const Node* m_Current = nullptr;
        uint64_t m_Version = 0;
        bool m_Done = false;
    };

    // Forward iteration for range-for.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(const Node* node)
            : node_(node)
        {
        }
        const T& operator*() const { return node_->value_; }
        const T* operator->() const { return &node_->value_; }
        Iterator& operator++()
        {
            node_ = node_->next_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            node_ = node_->next_;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        const Node* node_ = nullptr;
    };

    GameFrameworkLinkedList() = default;
    GameFrameworkLinkedList(const GameFrameworkLinkedList&) = delete;
    GameFrameworkLinkedList& operator=(const GameFrameworkLinkedList&) = delete;
    ~GameFrameworkLinkedList()
    {
        DeleteChain(head_);
        DeleteChain(cacheHead_);
    }

    int32_t Count() const { return count_; }
    int32_t CachedNodeCount() const { return cachedCount_; }
    bool IsReadOnly() const { return false; }
    bool IsSynchronized() const { return false; }
    Node* First() const { return head_; }
    Node* Last() const { return tail_; }

    // By value: the node comes from the cache when one is parked.
    Node* AddFirst(T value) { return LinkBefore(head_, Acquire(std::move(value))); }
    Node* AddLast(T value) { return LinkBefore(nullptr, Acquire(std::move(value))); }
    Node* AddBefore(Node* node, T value)
    {
        CheckOwned(node);
        return LinkBefore(node, Acquire(std::move(value)));
    }
    Node* AddAfter(Node* node, T value)
    {
        CheckOwned(node);
        return LinkBefore(node->next_, Acquire(std::move(value)));
    }
    // The collection's add.
    void Add(T value) { AddLast(std::move(value)); }

    // By node: links a node the caller made; the list owns it from then on.
    Node* AddFirst(std::unique_ptr<Node> node) { return LinkBefore(head_, Adopt(std::move(node))); }
    Node* AddLast(std::unique_ptr<Node> node) { return LinkBefore(nullptr, Adopt(std::move(node))); }
    Node* AddBefore(Node* node, std::unique_ptr<Node> newNode)
    {
        CheckOwned(node);
        return LinkBefore(node, Adopt(std::move(newNode)));
    }
    Node* AddAfter(Node* node, std::unique_ptr<Node> newNode)
    {
        CheckOwned(node);
        return LinkBefore(node->next_, Adopt(std::move(newNode)));
    }

    // Removes the first node holding an equal value; false when there is none.
    bool Remove(const T& value)
    {
        Node* node = Find(value);
        if (node == nullptr) {
            return false;
        }
        Remove(node);
        return true;
    }
    void Remove(Node* node)
    {
        CheckOwned(node);
        Unlink(node);
        Release(node);
    }
    void RemoveFirst()
    {
        if (head_ == nullptr) {
            throw engine::InvalidOperationException("First is invalid.");
        }
        Remove(head_);
    }
    void RemoveLast()
    {
        if (tail_ == nullptr) {
            throw engine::InvalidOperationException("Last is invalid.");
        }
        Remove(tail_);
    }
    // Parks every linked node, first to last.
    void Clear()
    {
        Node* node = head_;
        head_ = nullptr;
        tail_ = nullptr;
        count_ = 0;
        ++version_;
        while (node != nullptr) {
            Node* next = node->next_;
            Release(node);
            node = next;
        }
    }
    void ClearCachedNodes()
    {
        DeleteChain(cacheHead_);
        cacheHead_ = nullptr;
        cacheTail_ = nullptr;
        cachedCount_ = 0;
    }

    bool Contains(const T& value) const { return Find(value) != nullptr; }
    Node* Find(const T& value) const
    {
        for (Node* node = head_; node != nullptr; node = node->next_) {
            if (node->value_ == value) {
                return node;
            }
        }
        return nullptr;
    }
    Node* FindLast(const T& value) const
    {
        for (Node* node = tail_; node != nullptr; node = node->previous_) {
            if (node->value_ == value) {
                return node;
            }
        }
        return nullptr;
    }
    // Copies the values into `array` from `index` on.
    void CopyTo(std::span<T> array, int32_t index) const
    {
        if (index < 0 || static_cast<size_t>(index) > array.size()) {
            throw engine::ArgumentException("Index was out of range. (Parameter 'index')");
        }
        if (array.size() - static_cast<size_t>(index) < static_cast<size_t>(count_)) {
            throw engine::ArgumentException("Destination array is not long enough to copy all the items "
                                            "in the collection. Check array index and length.");
        }
        size_t at = static_cast<size_t>(index);
        for (const Node* node = head_; node != nullptr; node = node->next_) {
            array[at++] = node->value_;
        }
    }

    Enumerator GetEnumerator() const { return Enumerator(this); }
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(); }

private:
    static void DeleteChain(Node* node)
    {
        while (node != nullptr) {
            Node* next = node->next_;
            delete node;
            node = next;
        }
    }

    // A node for the value: the oldest parked one, else a new one.
    Node* Acquire(T value)
    {
        if (cacheHead_ == nullptr) {
            return new Node(std::move(value));
        }
        Node* node = cacheHead_;
        cacheHead_ = node->next_;
        if (cacheHead_ == nullptr) {
            cacheTail_ = nullptr;
        }
        --cachedCount_;
        node->next_ = nullptr;
        node->value_ = std::move(value);
        return node;
    }

    Node* Adopt(std::unique_ptr<Node> node)
    {
        if (node == nullptr) {
            throw engine::ArgumentException("Value cannot be null. (Parameter 'node')");
        }
        if (node->list_ != nullptr) {
            // Still owned by the list it is linked in.
            node.release();
            throw engine::InvalidOperationException("The LinkedList node already belongs to a LinkedList.");
        }
        return node.release();
    }

    void CheckOwned(const Node* node) const
    {
        if (node == nullptr) {
            throw engine::ArgumentException("Value cannot be null. (Parameter 'node')");
        }
        if (node->list_ != this) {
            throw engine::InvalidOperationException(
                "The LinkedList node does not belong to current LinkedList.");
        }
    }

    // Links `node` before `at` (at the end when `at` is nullptr).
    Node* LinkBefore(Node* at, Node* node)
    {
        node->list_ = this;
        node->next_ = at;
        node->previous_ = at != nullptr ? at->previous_ : tail_;
        if (node->previous_ != nullptr) {
            node->previous_->next_ = node;
        } else {
            head_ = node;
        }
        if (at != nullptr) {
            at->previous_ = node;
        } else {
            tail_ = node;
        }
        ++count_;
        ++version_;
        return node;
    }

    void Unlink(Node* node)
    {
        if (node->previous_ != nullptr) {
            node->previous_->next_ = node->next_;
        } else {
            head_ = node->next_;
        }
        if (node->next_ != nullptr) {
            node->next_->previous_ = node->previous_;
        } else {
            tail_ = node->previous_;
        }
        node->list_ = nullptr;
        node->next_ = nullptr;
        node->previous_ = nullptr;
        --count_;
        ++version_;
    }

    // Clears the node's value and parks it at the back of the cache.
    void Release(Node* node)
    {
        node->value_ = T{};
        node->list_ = nullptr;
        node->next_ = nullptr;
        node->previous_ = nullptr;
        if (cacheTail_ != nullptr) {
            cacheTail_->next_ = node;
        } else {
            cacheHead_ = node;
        }
        cacheTail_ = node;
        ++cachedCount_;
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int32_t count_ = 0;
    uint64_t version_ = 0;
    // The parked nodes, oldest first, chained through their next pointers.
    Node* cacheHead_ = nullptr;
    Node* cacheTail_ = nullptr;
    int32_t cachedCount_ = 0;
};

} // namespace Zarvo
