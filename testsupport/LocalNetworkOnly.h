#pragma once

// Sends every HTTP and HTTPS request that is not for 127.0.0.1 to a closed local port, so a
// test that strays to an outside address fails at once instead of reaching it. Called by the
// test mains before any test runs; tests that need other proxy settings set their own.
void KeepNetworkLocal();
