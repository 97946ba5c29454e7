// Which teeth of a gear are laid out when only the first tooth and its neighbours are wanted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Tooth (ring: space) numbers 0 .. reach and z - reach .. z - 1 in ascending order, the order in
// which they follow each other in the whole outline; every tooth when reach < 0 or when these
// cover them all.
inline std::vector<std::size_t> TeethAroundFirst(int64_t z, int64_t reach) {
    std::vector<std::size_t> teeth;
    if (z < 1) {
        return teeth;
    }
    if (reach < 0 || 2 * reach + 1 >= z) {
        teeth.resize(static_cast<std::size_t>(z));
        for (std::size_t k = 0; k < teeth.size(); ++k) {
            teeth[k] = k;
        }
        return teeth;
    }
    for (int64_t k = 0; k <= reach; ++k) {
        teeth.push_back(static_cast<std::size_t>(k));
    }
    for (int64_t k = z - reach; k < z; ++k) {
        teeth.push_back(static_cast<std::size_t>(k));
    }
    return teeth;
}
