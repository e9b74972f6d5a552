/*
 * Walks the system's list of interface addresses and answers true at the first one that could
 * reach beyond this machine.
 */
#include "download/ConnectionProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

bool IsRoutableAddress(const sockaddr* address)
{
    // An interface without an address is listed with a null pointer, so this test must precede the
    // read of the family.
    if (!address)
        return false;
    if (address->sa_family == AF_INET)
        return true;
    if (address->sa_family != AF_INET6)
        return false;
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    // A link-local address is no sign of a connection, since an interface can give itself one
    // without any router.
    return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
}

}  // namespace

bool HasNetworkConnection()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool connected = false;
    for (const ifaddrs* entry = interfaces; entry && !connected; entry = entry->ifa_next) {
        const unsigned int flags = entry->ifa_flags;
        connected = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
                    IsRoutableAddress(entry->ifa_addr);
    }
    // The list belongs to the caller, so the loop ends by its condition and not by a return that
    // would skip this.
    freeifaddrs(interfaces);
    return connected;
}
