#pragma once
// Whether an object keeps a virtual step as a given class of its hierarchy
// defines it, or the class it actually is overrides that step. The extraction
// of service periods asks it to choose its plain path, which is only valid
// while every step it would skip is the library's own.
//
// Read from the vtables as the Itanium C++ ABI lays them out (GCC and Clang on
// Linux): a pointer to a virtual member function holds 1 + the byte offset of
// the function's slot, and the this-adjustment of the base that declares it,
// 0 for the primary base whose vtable pointer is the object's first word.
// The modules asking are single-inheritance QObject classes, so every step is
// in that primary vtable.
#include <cstddef>
#include <cstring>

namespace mev::passi {

using TVtable = const void *const *;

// The vtable an object carries now: taken in a constructor's body, the vtable
// of that constructor's own class.
inline TVtable Vtable(const void *oggetto) {
  TVtable v;
  std::memcpy(&v, oggetto, sizeof v);
  return v;
}

// Whether a virtual call of `passo` reaches the same function through the
// vtable `attuale` (the object's) as through `propria` (the class's own). A
// pointer that names no virtual of the primary vtable is never taken for the
// class's own step, so the caller keeps to the path every override expects.
template <class TPasso> bool Proprio(TPasso passo, TVtable attuale, TVtable propria) {
  struct {
    std::ptrdiff_t ptr, adj;
  } raw;
  static_assert(sizeof(TPasso) == sizeof raw, "a pointer to member function of the Itanium C++ ABI");
  std::memcpy(&raw, &passo, sizeof raw);
  if ((raw.ptr & 1) == 0 || raw.adj != 0)
    return false;
  const std::size_t slot = std::size_t(raw.ptr - 1) / sizeof(void *);
  return attuale[slot] == propria[slot];
}

} // namespace mev::passi
