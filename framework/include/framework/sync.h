#pragma once
// The runtime's blocking and locking primitives in one include: the shared
// recursive lock, the event-flag objects, the monotonic clock and the live
// counts of events, threads and properties.
#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/live_counts.h"
#include "framework/steady_clock.h"
