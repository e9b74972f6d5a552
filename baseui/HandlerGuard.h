#pragma once

#include <functional>

// The boundary between Qt's event loop and the program's handlers. An exception that leaves a
// slot ends a Qt program, so every call from a Qt signal or event into a handler goes through
// Run: an exception is caught here and shown in an error box (the exception's message, or
// string IDS_BASEUI_UNEXPECTED_ERROR of BaseUiResources.h when it has none).
namespace HandlerGuard {

// True when the call returned normally.
bool Run(const std::function<void()>& call);

// The same for a paint handler, where a message box would open in the middle of painting and
// again at every repaint: the exception's message goes to stderr instead.
bool RunQuietly(const std::function<void()>& call);

}  // namespace HandlerGuard
