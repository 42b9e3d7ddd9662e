#pragma once

#include <cstdlib>

namespace telvar::fuzz {

// A property of the code under test that must hold for every input: when it does not, the
// fuzzer is stopped with the input that broke it.
inline void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace telvar::fuzz
