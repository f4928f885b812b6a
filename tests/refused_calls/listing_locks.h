// The texel locks of a Drimmon listing that no unlock of the same object and level follows. A
// game that unlocks every lock that succeeded and none that failed leaves exactly the locks
// that the runtime refused that way.
#pragma once
#include <string>
#include <vector>

// Each as its listing line, in listing order.
std::vector<std::string> LocksNeverUnlocked(const std::string& listing);
