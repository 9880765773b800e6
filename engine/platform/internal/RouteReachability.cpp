// Network reachability read from the routing table (no request is sent).
#include "engine/platform/internal/DeviceBackend.h"

#include <cstdio>
#include <cstring>

#if !defined(__linux__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine::platform_internal {
namespace {

#if defined(__linux__)
// True when `path` (the kernel's IPv4 or IPv6 routing table) lists a route through an
// interface other than loopback. Columns: the interface comes first in /proc/net/route and
// last in /proc/net/ipv6_route.
bool HasRouteOutsideLoopback(const char* path, bool interfaceFirst) {
  std::FILE* file = std::fopen(path, "r");
  if (!file) return false;
  char line[512];
  bool found = false;
  bool header = interfaceFirst;  // the IPv4 table starts with a header line
  while (!found && std::fgets(line, sizeof line, file)) {
    if (header) {
      header = false;
      continue;
    }
    char name[64] = {};
    if (interfaceFirst) {
      if (std::sscanf(line, "%63s", name) != 1) continue;
    } else {
      const char* last = nullptr;
      for (const char* token = std::strtok(line, " \t\n"); token; token = std::strtok(nullptr, " \t\n")) last = token;
      if (!last) continue;
      std::snprintf(name, sizeof name, "%s", last);
    }
    found = std::strcmp(name, "lo") != 0;
  }
  std::fclose(file);
  return found;
}

bool ReadReachable() {
  return HasRouteOutsideLoopback("/proc/net/route", true) || HasRouteOutsideLoopback("/proc/net/ipv6_route", false);
}
#else
bool ReadReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    const int family = a->ifa_addr->sa_family;
    reachable = up && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return reachable;
}
#endif

class RouteReachability final : public ReachabilityBackend {
public:
  // A desktop has no carrier network: every route is a local one.
  Device::Reachability Read() override {
    return ReadReachable() ? Device::Reachability::ViaLocalAreaNetwork : Device::Reachability::NotReachable;
  }
};

}  // namespace

std::unique_ptr<ReachabilityBackend> MakeRouteReachability() { return std::make_unique<RouteReachability>(); }

}  // namespace engine::platform_internal
