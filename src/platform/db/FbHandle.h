#pragma once
// Owners of the client library's interfaces. Each interface is given back
// to the library when its owner goes out of scope, on every path, unless it
// was handed over with take() (to a call that frees it on success, such as
// commit, detach or close). Reference-counted interfaces are released, the
// disposable ones (builders) disposed.
#include <firebird/Interface.h>

#include <type_traits>
#include <utility>

namespace db {

template <typename T>
class FbHandle {
public:
    FbHandle() = default;
    explicit FbHandle(T *p) : p_(p) {}
    ~FbHandle() { reset(); }
    FbHandle(const FbHandle &) = delete;
    FbHandle &operator=(const FbHandle &) = delete;
    FbHandle(FbHandle &&o) noexcept : p_(o.take()) {}
    FbHandle &operator=(FbHandle &&o) noexcept
    {
        reset(o.take());
        return *this;
    }

    T *get() const { return p_; }
    T *operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T *take() { return std::exchange(p_, nullptr); }
    void reset(T *p = nullptr)
    {
        if (T *old = std::exchange(p_, p))
            free(old);
    }

private:
    static void free(T *p)
    {
        if constexpr (std::is_base_of_v<Firebird::IReferenceCounted, T>)
            p->release();
        else
            p->dispose();
    }

    T *p_ = nullptr;
};

}  // namespace db
