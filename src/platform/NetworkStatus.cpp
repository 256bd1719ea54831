#include "platform/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Tamber::Platform {

bool NetworkStatus::IsReachable() const {
  ifaddrs* list = nullptr;
  // Without an answer we cannot tell; an attempt that fails only costs a retry.
  if (::getifaddrs(&list) != 0) return true;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    reachable = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable;
}

}  // namespace Tamber::Platform
