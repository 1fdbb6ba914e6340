/*
 * Hands out one shared recursive mutex, which its holder may lock again.
 */
#include "barcodes/library_lock.h"

namespace barcodes {

std::recursive_mutex& LibraryLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace barcodes
