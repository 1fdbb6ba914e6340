/*
 * Wraps a recursive mutex: the holding thread may enter again, and each entry needs its own Leave.
 */
#include "framework/korvel_mutex.h"

KorvelMutex::KorvelMutex() : section_(std::make_shared<std::recursive_mutex>()) {}

void KorvelMutex::Enter() { section_->lock(); }

void KorvelMutex::Leave() { section_->unlock(); }

bool KorvelMutex::TryEnter() { return section_->try_lock(); }
