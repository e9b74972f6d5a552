// The boundary between Qt's event loop and the program's handlers.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baseui/AppMessageBox.h"
#include "baseui/BaseUiResources.h"
#include "baseui/HandlerGuard.h"
#include "core/TnvException.h"

TEST(HandlerGuard, HandlersThatThrowReturnFalseAPaintHandlerWithoutABox)
{
    RegisterBaseUiResources();
    std::vector<std::wstring> boxes;
    AppMessageBox::SetHook([&boxes](const std::wstring& text, unsigned) {
        boxes.push_back(text);
        return AppMessageBox::IdOk;
    });
    // A program exception, a standard exception and a plain int, which carries no text; for the
    // int the test asks only that the box is not empty.
    const std::vector<std::function<void()>> throwing = {
        [] { TNV_THROW(L"no such palette"); },
        [] { throw std::runtime_error("bad range"); },
        [] { throw 7; },
    };
    // The quiet runs come first, so that boxes is still empty when checked.
    for (const auto& call : throwing)
        EXPECT_FALSE(HandlerGuard::RunQuietly(call));
    EXPECT_TRUE(boxes.empty());
    for (const auto& call : throwing)
        EXPECT_FALSE(HandlerGuard::Run(call));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], L"no such palette");
    EXPECT_EQ(boxes[1], L"bad range");
    EXPECT_FALSE(boxes[2].empty());
    EXPECT_TRUE(HandlerGuard::RunQuietly([] {}));
    // The hook refers to the local boxes and must be gone before that vector is.
    AppMessageBox::SetHook(nullptr);
}
