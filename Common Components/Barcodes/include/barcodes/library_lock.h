#pragma once
// The encoders share work areas (module buffer, check slots, matrices), so
// every exported entry of the library holds this one lock for its whole
// call. It is recursive: an export may call another export.
//
//   int Aztec(...) {
//       std::lock_guard guard(barcodes::LibraryLock());
//       ...
//   }
#include <mutex>

namespace barcodes {

std::recursive_mutex& LibraryLock();

}  // namespace barcodes
