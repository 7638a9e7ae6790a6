/*
 * Keeps elements in a raw-memory buffer held through a shared_ptr, whose use count tells whether a
 * writer must copy first. Writing methods go through _unique_buf(), or make the same check
 * themselves as resize() does, before they touch elements; reading methods use the buffer as it
 * stands. A null buffer stands for an empty array, so size() and ptr() test for it and the other
 * methods lean on a size of 0 to avoid dereferencing it. Pointers, references and iterators last
 * only until the buffer is regrown, replaced or released.
 */
#pragma once

// Vector<T>: the binding's copy-on-write array. Copies share one reference-counted buffer
// until one of them is written; the writer then takes a private copy (it "detaches").
// Reads never allocate. Same names and signatures as the binding's templates/vector.hpp.

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace godot {

template <class T> class Vector;

namespace vector_internal {

// Storage shared between copies: raw memory with `size` live elements and room for `capacity`.
template <class T> class Buffer {
public:
    // Only the first size slots hold constructed objects; the rest up to capacity is raw memory,
    // to be constructed in and not assigned to.
    T *data = nullptr;
    int size = 0;
    int capacity = 0;

    Buffer() = default;

    // Private copy of the first p_count elements of p_from.
    Buffer(const Buffer &p_from, int p_count) {
        // Capacity becomes exactly p_count, so the next append to a fresh copy regrows it. p_count
        // must not exceed p_from.size; with 0, data stays null.
        reserve(p_count);
        std::uninitialized_copy_n(p_from.data, p_count, data);
        size = p_count;
    }

    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;

    ~Buffer() {
        std::destroy_n(data, size);
        _release(data);
    }

    // Never shrinks, and leaves size alone. When it does grow, every pointer into the old block
    // goes stale.
    void reserve(int p_capacity) {
        if (p_capacity <= capacity) {
            return;
        }
        T *new_data =
            static_cast<T *>(::operator new(sizeof(T) * static_cast<size_t>(p_capacity), std::align_val_t(alignof(T))));
        // Moving leaves the old objects alive in a moved-from state, so they still have to be
        // destroyed before their memory is released.
        std::uninitialized_move_n(data, size, new_data);
        std::destroy_n(data, size);
        _release(data);
        data = new_data;
        capacity = p_capacity;
    }

    // Room for at least p_size elements, growing geometrically.
    void grow_to(int p_size) {
        if (p_size > capacity) {
            // Doubling keeps repeated appends cheap: from capacity 0 a need of 1 gives 4, a need
            // of 5 then gives 8, and a need of 20 after that gives exactly 20.
            reserve(std::max(p_size, std::max(capacity * 2, 4)));
        }
    }

private:
    // Memory comes from the aligned operator new, so it must go back through the matching aligned
    // delete. Elements must be destroyed beforehand.
    static void _release(T *p_data) {
        if (p_data != nullptr) {
            ::operator delete(p_data, std::align_val_t(alignof(T)));
        }
    }
};

template <class T> struct DefaultLess {
    _FORCE_INLINE_ bool operator()(const T &a, const T &b) const { return a < b; }
};

} // namespace vector_internal

// `v.write[i] = x`: bounds-checked (crashes on a bad index, as the binding) and detaches.
template <class T> class VectorWriteProxy {
    friend class Vector<T>;
    // Points back at the Vector that contains this proxy, which is why the proxy cannot be copied
    // to another one.
    Vector<T> *_vector;

    explicit VectorWriteProxy(Vector<T> *p_vector) : _vector(p_vector) {}

public:
    VectorWriteProxy(const VectorWriteProxy &) = delete;
    VectorWriteProxy &operator=(const VectorWriteProxy &) = delete;

    _FORCE_INLINE_ T &operator[](int p_index) {
        CRASH_BAD_INDEX(p_index, _vector->size());
        // The sharing check runs again on each access; a long loop does better to call ptrw()
        // once.
        return _vector->ptrw()[p_index];
    }
};

template <class T> class Vector {
    friend class VectorWriteProxy<T>;
    typedef vector_internal::Buffer<T> Buf;

    std::shared_ptr<Buf> _buf;

    // A buffer this Vector alone owns (created if there is none).
    Buf &_unique_buf() {
        if (!_buf) {
            _buf = std::make_shared<Buf>();
        } else if (_buf.use_count() > 1) {
            // The new buffer is filled before the assignment drops this Vector's share of the old
            // one, so the source stays alive during the copy.
            _buf = std::make_shared<Buf>(*_buf, _buf->size);
        }
        return *_buf;
    }

public:
    // The copy constructor leaves this member out, so the initializer here binds each copy's proxy
    // to the copy itself and not to the source.
    VectorWriteProxy<T> write{this};

    // The element is taken by value, so v.push_back(v[0]) still works when growing frees the block
    // v[0] lived in.
    bool push_back(T p_elem) {
        Buf &b = _unique_buf();
        b.grow_to(b.size + 1);
        ::new (static_cast<void *>(b.data + b.size)) T(std::move(p_elem));
        // Counted only after construction succeeds, so the destructor never meets an unbuilt
        // element.
        b.size++;
        return false; // The binding returns true on failure.
    }
    _FORCE_INLINE_ bool append(const T &p_elem) { return push_back(p_elem); }

    // By value, p_other holds its own share. In v.append_array(v) that raises the use count, so v
    // detaches and the source elements stay put while v grows.
    void append_array(Vector<T> p_other) {
        const int count = p_other.size();
        if (count == 0) {
            return;
        }
        // An empty target just shares the other buffer, and nothing is copied until one of them is
        // written.
        if (size() == 0) {
            *this = p_other;
            return;
        }
        Buf &b = _unique_buf();
        b.grow_to(b.size + count);
        std::uninitialized_copy_n(p_other.ptr(), count, b.data + b.size);
        b.size += count;
    }

    // A by-value p_elem keeps its value even when the caller passes an element of this Vector.
    void fill(T p_elem) {
        T *p = ptrw();
        for (int i = 0; i < size(); i++) {
            p[i] = p_elem;
        }
    }

    void remove_at(int p_index) {
        ERR_FAIL_INDEX(p_index, size());
        Buf &b = _unique_buf();
        // Shifts the tail down one place, which leaves a moved-from object in the last slot to
        // destroy: removing index 1 of [a, b, c] gives [a, c]. Capacity is kept, even when the
        // last element goes.
        std::move(b.data + p_index + 1, b.data + b.size, b.data + p_index);
        b.size--;
        std::destroy_at(b.data + b.size);
    }

    // Says nothing about whether the value was there, as the binding: test with has() first.
    _FORCE_INLINE_ void erase(const T &p_val) {
        // Only the first match is removed. p_val is not read after the search, so it may refer to
        // an element of this Vector.
        const int idx = find(p_val);
        if (idx >= 0) {
            remove_at(idx);
        }
    }

    void reverse() {
        T *p = ptrw();
        std::reverse(p, p + size());
    }

    // Null when there is no buffer. A Vector copied after this call shares the block, so writing
    // through an older pointer would change both; fetch the pointer again after copying.
    _FORCE_INLINE_ T *ptrw() {
        if (!_buf) {
            return nullptr;
        }
        return _unique_buf().data;
    }
    _FORCE_INLINE_ const T *ptr() const { return _buf ? _buf->data : nullptr; }

    _FORCE_INLINE_ void clear() { resize(0); }
    _FORCE_INLINE_ bool is_empty() const { return size() == 0; }

    // The non-const overload returns a copy, while the const one returns a reference into the
    // buffer.
    _FORCE_INLINE_ T get(int p_index) {
        CRASH_BAD_INDEX(p_index, size());
        return _buf->data[p_index];
    }
    _FORCE_INLINE_ const T &get(int p_index) const {
        CRASH_BAD_INDEX(p_index, size());
        return _buf->data[p_index];
    }

    _FORCE_INLINE_ void set(int p_index, const T &p_elem) {
        ERR_FAIL_INDEX(p_index, size());
        // Copy first: p_elem may live in the buffer this call detaches from.
        T value(p_elem);
        _unique_buf().data[p_index] = std::move(value);
    }

    _FORCE_INLINE_ int size() const { return _buf ? _buf->size : 0; }

    Error resize(int p_size) {
        ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
        // An unchanged size returns before any detaching, so the buffer may still be shared
        // afterwards.
        if (p_size == size()) {
            return OK;
        }
        if (p_size == 0) {
            // Gives up this Vector's share, and its spare capacity with it; other holders keep
            // their elements.
            _buf.reset();
            return OK;
        }
        if (!_buf) {
            _buf = std::make_shared<Buf>();
        } else if (_buf.use_count() > 1) {
            // Shared: copy only the elements that survive.
            _buf = std::make_shared<Buf>(*_buf, std::min(p_size, _buf->size));
        }
        Buf &b = *_buf;
        // After a shared shrink the new buffer already has p_size elements, so the else branch
        // destroys none.
        if (p_size > b.size) {
            b.grow_to(p_size);
            std::uninitialized_value_construct_n(b.data + b.size, p_size - b.size);
        } else {
            std::destroy_n(b.data + p_size, b.size - p_size);
        }
        b.size = p_size;
        return OK;
    }
    // resize() value-initialises new elements, so numbers and pointers already start at zero.
    Error resize_zeroed(int p_size) { return resize(p_size); }

    _FORCE_INLINE_ const T &operator[](int p_index) const {
        CRASH_BAD_INDEX(p_index, size());
        return _buf->data[p_index];
    }

    Error insert(int p_pos, T p_val) {
        const int new_size = size() + 1;
        ERR_FAIL_INDEX_V(p_pos, new_size, ERR_INVALID_PARAMETER);
        push_back(std::move(p_val));
        T *p = _buf->data;
        // Brings the appended element to p_pos and moves the others up: inserting x at 1 in [a, b,
        // c] goes through [a, b, c, x] to [a, x, b, c]. p_pos equal to the old size is a plain
        // append.
        std::rotate(p + p_pos, p + new_size - 1, p + new_size);
        return OK;
    }

    // Linear search with the element's own ==. A negative p_from does not count from the end but
    // gives -1, as does one past the end.
    int find(const T &p_val, int p_from = 0) const {
        const int s = size();
        if (p_from < 0) {
            return -1;
        }
        for (int i = p_from; i < s; i++) {
            if (_buf->data[i] == p_val) {
                return i;
            }
        }
        return -1;
    }

    _FORCE_INLINE_ bool has(const T &p_val) const { return find(p_val) != -1; }

    void sort() { sort_custom<vector_internal::DefaultLess<T>>(); }

    // Comparator: `bool operator()(const T &a, const T &b) const`, true when a goes before b.
    // A stable merge sort: well defined (never out of bounds) even for a bad comparator.
    template <class Comparator, bool Validate = false, class... Args> void sort_custom(Args &&...args) {
        const int len = size();
        // Nothing to order, so a shared buffer is left shared.
        if (len < 2) {
            return;
        }
        T *data = ptrw();
        Comparator compare{std::forward<Args>(args)...};
        std::stable_sort(data, data + len, [&compare](const T &a, const T &b) { return compare(a, b); });
    }

    // Index at which p_value would be inserted into this sorted Vector (before or after equals).
    int bsearch(const T &p_value, bool p_before) const {
        const T *begin_ptr = ptr();
        const T *end_ptr = begin_ptr + size();
        const T *it =
            p_before ? std::lower_bound(begin_ptr, end_ptr, p_value) : std::upper_bound(begin_ptr, end_ptr, p_value);
        return static_cast<int>(it - begin_ptr);
    }

    void ordered_insert(const T &p_val) {
        int i;
        for (i = 0; i < size(); i++) {
            // Stops at the first greater element, so a new value lands after its equals: 3 goes to
            // index 3 of [1, 3, 3, 5].
            if (p_val < operator[](i)) {
                break;
            }
        }
        insert(i, p_val);
    }

    // Shares the buffer like any copy; elements are copied only when one side writes.
    Vector<T> duplicate() { return *this; }

    Vector<uint8_t> to_byte_array() const {
        Vector<uint8_t> ret;
        if (is_empty()) {
            return ret;
        }
        ret.resize(size() * static_cast<int>(sizeof(T)));
        // Copies the raw bytes in memory order, which is meaningful only for trivially copyable
        // element types.
        std::memcpy(ret.ptrw(), ptr(), sizeof(T) * static_cast<size_t>(size()));
        return ret;
    }

    Vector<T> slice(int p_begin, int p_end = INT_MAX) const {
        Vector<T> result;
        const int s = size();
        // Negative positions count from the end, and clamping first keeps them in range. With 5
        // elements, slice(-3, -1) becomes 2 to 4 and returns elements 2 and 3; the default end
        // clamps to 5.
        int begin = std::clamp(p_begin, -s, s);
        if (begin < 0) {
            begin += s;
        }
        int end = std::clamp(p_end, -s, s);
        if (end < 0) {
            end += s;
        }
        // Reversed bounds report an error and return an empty Vector.
        ERR_FAIL_COND_V(begin > end, result);
        const int result_size = end - begin;
        if (result_size == 0) {
            return result;
        }
        result._buf = std::make_shared<Buf>();
        result._buf->reserve(result_size);
        std::uninitialized_copy_n(_buf->data + begin, result_size, result._buf->data);
        result._buf->size = result_size;
        return result;
    }

    bool operator==(const Vector<T> &p_arr) const {
        const int s = size();
        if (s != p_arr.size()) {
            return false;
        }
        // Compares elements even when both share one buffer, so a value unequal to itself, such as
        // NaN, makes a Vector differ from its own copy.
        for (int i = 0; i < s; i++) {
            if (!(_buf->data[i] == p_arr._buf->data[i])) {
                return false;
            }
        }
        return true;
    }
    bool operator!=(const Vector<T> &p_arr) const { return !(*this == p_arr); }

    // A bare pointer with no link to its Vector, so nothing detects its use after the buffer has
    // changed.
    struct Iterator {
        typedef std::bidirectional_iterator_tag iterator_category;
        typedef T value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T *pointer;
        typedef T &reference;

        _FORCE_INLINE_ T &operator*() const { return *elem_ptr; }
        _FORCE_INLINE_ T *operator->() const { return elem_ptr; }
        _FORCE_INLINE_ Iterator &operator++() {
            elem_ptr++;
            return *this;
        }
        _FORCE_INLINE_ Iterator &operator--() {
            elem_ptr--;
            return *this;
        }
        _FORCE_INLINE_ Iterator operator++(int) {
            Iterator old = *this;
            elem_ptr++;
            return old;
        }
        _FORCE_INLINE_ Iterator operator--(int) {
            Iterator old = *this;
            elem_ptr--;
            return old;
        }
        _FORCE_INLINE_ bool operator==(const Iterator &b) const { return elem_ptr == b.elem_ptr; }
        _FORCE_INLINE_ bool operator!=(const Iterator &b) const { return elem_ptr != b.elem_ptr; }

        Iterator(T *p_ptr) { elem_ptr = p_ptr; }
        Iterator() {}
        Iterator(const Iterator &p_it) { elem_ptr = p_it.elem_ptr; }
        Iterator &operator=(const Iterator &p_it) {
            elem_ptr = p_it.elem_ptr;
            return *this;
        }

    private:
        T *elem_ptr = nullptr;
    };

    struct ConstIterator {
        typedef std::bidirectional_iterator_tag iterator_category;
        typedef T value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const T *pointer;
        typedef const T &reference;

        _FORCE_INLINE_ const T &operator*() const { return *elem_ptr; }
        _FORCE_INLINE_ const T *operator->() const { return elem_ptr; }
        _FORCE_INLINE_ ConstIterator &operator++() {
            elem_ptr++;
            return *this;
        }
        _FORCE_INLINE_ ConstIterator &operator--() {
            elem_ptr--;
            return *this;
        }
        _FORCE_INLINE_ ConstIterator operator++(int) {
            ConstIterator old = *this;
            elem_ptr++;
            return old;
        }
        _FORCE_INLINE_ ConstIterator operator--(int) {
            ConstIterator old = *this;
            elem_ptr--;
            return old;
        }
        _FORCE_INLINE_ bool operator==(const ConstIterator &b) const { return elem_ptr == b.elem_ptr; }
        _FORCE_INLINE_ bool operator!=(const ConstIterator &b) const { return elem_ptr != b.elem_ptr; }

        ConstIterator(const T *p_ptr) { elem_ptr = p_ptr; }
        ConstIterator() {}
        ConstIterator(const ConstIterator &p_it) { elem_ptr = p_it.elem_ptr; }
        ConstIterator &operator=(const ConstIterator &p_it) {
            elem_ptr = p_it.elem_ptr;
            return *this;
        }

    private:
        const T *elem_ptr = nullptr;
    };

    // Non-const iteration may write, so it detaches first (begin() does; end() then finds the
    // buffer already private).
    _FORCE_INLINE_ Iterator begin() { return Iterator(ptrw()); }
    _FORCE_INLINE_ Iterator end() { return Iterator(ptrw() + size()); }
    // Const iteration leaves sharing intact; looping over a non-const Vector copies a shared
    // buffer even if the loop only reads.
    _FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(ptr()); }
    _FORCE_INLINE_ ConstIterator end() const { return ConstIterator(ptr() + size()); }

    // No move operations, as the binding: a moved-from Vector still shares the buffer.
    void operator=(const Vector &p_from) { _buf = p_from._buf; }

    Vector() {}
    Vector(std::initializer_list<T> p_init) {
        if (p_init.size() == 0) {
            return;
        }
        _buf = std::make_shared<Buf>();
        _buf->reserve(static_cast<int>(p_init.size()));
        // Initializer-list elements are const, so they are copied and cannot be moved.
        std::uninitialized_copy(p_init.begin(), p_init.end(), _buf->data);
        _buf->size = static_cast<int>(p_init.size());
    }
    Vector(const Vector &p_from) : _buf(p_from._buf) {}

    ~Vector() {}
};

} // namespace godot
