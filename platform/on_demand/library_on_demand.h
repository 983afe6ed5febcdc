#pragma once
// What the libraries loaded at their first use share: opening the library and finding its
// functions. A library that cannot be opened, or lacks a function, is said on stderr once.
#include <dlfcn.h>

#include <cstdio>

namespace on_demand {

// The library by its run-time name ("libcurl.so.4"), or null.
inline void* Open(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        std::fprintf(stderr, "Nimbrelle: %s cannot be loaded: %s\n", soname, dlerror());
    return handle;
}

template <typename F>
bool Resolve(void* handle, const char* name, F*& function) {
    function = reinterpret_cast<F*>(dlsym(handle, name));
    return function != nullptr;
}

// Says that an opened library lacks a function; returns loaded.
inline bool Complete(const char* soname, bool loaded) {
    if (!loaded) std::fprintf(stderr, "Nimbrelle: %s lacks a function it should have\n", soname);
    return loaded;
}

}  // namespace on_demand
