/*
 * Keeps a guarded list of live device intercepts, by address and object id, against which
 * resources check their owner before handing it out.
 */
#include "resource_intercept.h"
#include <vector>

namespace {
struct LiveOwner {
  const InterceptBase* owner;
  uint32_t id;
};

// Never destroyed: resources may still be released while the process winds down.
std::vector<LiveOwner>& LiveOwners() {
  static std::vector<LiveOwner>* owners = new std::vector<LiveOwner>();
  return *owners;
}
}  // namespace

void RememberResourceOwner(InterceptBase* owner) {
  if (!owner) return;
  CaptureCallGuard lock;
  // Updating in place keeps one entry per address, so a single erase in ResourceOwnerGone removes
  // the owner completely.
  for (LiveOwner& live : LiveOwners()) {
    if (live.owner == owner) {
      live.id = owner->objectId();
      return;
    }
  }
  LiveOwners().push_back(LiveOwner{owner, owner->objectId()});
}

void ResourceOwnerGone(InterceptBase* owner) {
  CaptureCallGuard lock;
  std::vector<LiveOwner>& owners = LiveOwners();
  for (size_t i = 0; i < owners.size(); ++i) {
    if (owners[i].owner == owner) {
      owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool ResourceOwnerAlive(const InterceptBase* owner, uint32_t ownerId) {
  if (!owner) return false;
  CaptureCallGuard lock;
  // The address match alone does not decide: a resource that kept id 7 gets false when that
  // address is now registered with id 12.
  for (const LiveOwner& live : LiveOwners())
    if (live.owner == owner) return live.id == ownerId;
  return false;
}
