// C++20 pieces the library uses that the standard library of Debian's emscripten (libc++ of
// LLVM 13) lacks: std::bit_cast and std::atomic_ref. The web build puts this header in front of
// every source (-include); where the standard library has them, it adds nothing.
#pragma once

#include <atomic>
#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_atomic_ref)
namespace std {
// The operations the library takes, on the compiler's atomic built-ins (whose order values are
// memory_order's).
template <class T>
    requires is_integral_v<T>
class atomic_ref {
public:
    explicit atomic_ref(T& value) noexcept : p(&value) {}
    T load(memory_order order = memory_order_seq_cst) const noexcept { return __atomic_load_n(p, int(order)); }
    void store(T v, memory_order order = memory_order_seq_cst) const noexcept { __atomic_store_n(p, v, int(order)); }
    T fetch_or(T v, memory_order order = memory_order_seq_cst) const noexcept {
        return __atomic_fetch_or(p, v, int(order));
    }
    T fetch_and(T v, memory_order order = memory_order_seq_cst) const noexcept {
        return __atomic_fetch_and(p, v, int(order));
    }

private:
    T* p;
};
}  // namespace std
#endif
