#include "listing_locks.h"

#include <map>
#include <set>
#include "test_files.h"

namespace {

// The object and the level (and face) of a lock or unlock line: the object's name, then the
// arguments before the locked-memory argument with the blanks left out. Empty when the line
// is neither.
std::string LockKey(const std::string& line, bool* unlock) {
  static const char* const Locks[] = {"->LockRect(", "->LockBox("};
  static const char* const Unlocks[] = {"->Unlock(", "->UnlockBox("};
  size_t call = std::string::npos, open = 0;
  for (const char* name : Locks)
    if ((call = line.find(name)) != std::string::npos) {
      *unlock = false;
      open = call + std::string(name).size();
      break;
    }
  if (call == std::string::npos)
    for (const char* name : Unlocks)
      if ((call = line.find(name)) != std::string::npos) {
        *unlock = true;
        open = call + std::string(name).size();
        break;
      }
  if (call == std::string::npos) return "";
  const size_t begin = line.rfind(' ', call) + 1;  // npos + 1 is 0
  const size_t end = line.find(*unlock ? ')' : '&', open);
  std::string key = line.substr(begin, call - begin) + ":";
  for (size_t i = open; i < end && i < line.size(); ++i)
    if (line[i] != ' ') key += line[i];
  while (!key.empty() && key.back() == ',') key.pop_back();
  return key;
}

}  // namespace

std::vector<std::string> LocksNeverUnlocked(const std::string& listing) {
  const std::vector<std::string> lines = TextLines(listing);
  std::set<size_t> never;                 // line indices
  std::map<std::string, size_t> pending;  // key -> line index of the lock
  for (size_t i = 0; i < lines.size(); ++i) {
    bool unlock = false;
    const std::string key = LockKey(lines[i], &unlock);
    if (key.empty()) continue;
    auto open = pending.find(key);
    if (unlock) {
      if (open != pending.end()) pending.erase(open);
    } else {
      if (open != pending.end()) never.insert(open->second);
      pending[key] = i;
    }
  }
  for (const auto& open : pending) never.insert(open.second);
  std::vector<std::string> locks;
  for (size_t i : never) locks.push_back(lines[i]);
  return locks;
}
