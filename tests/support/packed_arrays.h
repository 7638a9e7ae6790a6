#pragma once

#include <initializer_list>

// A packed array (or any array with push_back) of the values given.
template <class P, class T> P packed(std::initializer_list<T> p_values) {
    P array;
    for (const T &value : p_values) {
        array.push_back(value);
    }
    return array;
}
