#include "testsupport/LocalNetworkOnly.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// The discard port: nothing listens there on a test machine.
const char* const kClosedProxy = "http://127.0.0.1:9";

}  // namespace

void KeepNetworkLocal()
{
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, kClosedProxy, 1);
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
}
