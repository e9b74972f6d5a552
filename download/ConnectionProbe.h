#pragma once

// True when a network interface other than loopback is up and running with an IPv4 address or
// a routable IPv6 address. Reads only the local interface table, so it answers at once and
// without a network.
bool HasNetworkConnection();
