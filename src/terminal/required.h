// A field a table row must give: it has no default, so leaving it out of a
// row is a compile error rather than a silent false or zero.
#pragma once

#include <concepts>

namespace term {

template <class T>
struct Required {
  template <std::convertible_to<T> U>
  constexpr Required(const U& v) : value(v) {}  // implicit: rows give plain values
  constexpr operator T() const { return value; }
  T value;
};

}  // namespace term
