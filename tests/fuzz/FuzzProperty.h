#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target checks on every input: a broken one aborts, which libFuzzer reports as a
// crash and keeps the input that broke it.
inline void RequireProperty(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}
