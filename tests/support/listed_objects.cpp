#include "listed_objects.h"
#include <cstdio>
#include <cstring>

std::map<uint32_t, std::string> ListedObjects(const std::string& listing) {
  std::map<uint32_t, std::string> objects;
  static const char prefix[] = "Created Object ";
  // Lines are looked at one by one by hand: this file stays free of the folder helpers, which
  // some test folders define for themselves.
  for (size_t start = 0; start < listing.size();) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(start, end - start);
    start = end + 1;
    const size_t at = line.find(prefix);
    if (at == std::string::npos) continue;
    unsigned int id = 0;
    char iid[64] = {};
    if (std::sscanf(line.c_str() + at + std::strlen(prefix), "%u (IID = %40[^)])", &id, iid) == 2) objects[id] = iid;
  }
  return objects;
}

std::string ListedIid(const GUID& iid) {
  char text[64];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(iid.Data1), iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1], iid.Data4[2],
                iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6], iid.Data4[7]);
  return text;
}
