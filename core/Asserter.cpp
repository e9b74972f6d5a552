/*
 * Handle turns a failed assertion into a question, put through the installed prompt, and the
 * answer into going on, breaking or aborting. SetPrompt and AskUser share the prompt under
 * g_promptMutex.
 */
#include "core/Asserter.h"

#include <cstdlib>
#include <iostream>
#include <mutex>

#include "core/String.h"

namespace {
std::mutex g_promptMutex;
Asserter::Prompt& PromptSlot()
{
    static Asserter::Prompt prompt;
    return prompt;
}
}  // namespace

Asserter::Asserter(bool silent) : m_silent(silent) {}

bool Asserter::Handle(const std::wstring& file, unsigned line, bool& ignore) const
{
    if (m_silent)
        return true;
    return DoHandle(AskUser(file, line, std::wstring()), ignore);
}

void Asserter::SetPrompt(Prompt prompt)
{
    std::lock_guard<std::mutex> lock(g_promptMutex);
    PromptSlot() = std::move(prompt);
}

std::wstring Asserter::MessageText(const std::wstring& detail)
{
    return L"Debug Assertion Failed!\n" + detail + L"\n" +
           L"(Press Retry to debug the application)";
}

Asserter::Action Asserter::AskUser(const std::wstring&, unsigned, const std::wstring& detail)
{
    const std::wstring text = MessageText(detail);
    Prompt prompt;
    {
        // Only the copy is made under the lock. The prompt runs after it is released, so it may
        // call SetPrompt or raise another assertion without a deadlock.
        std::lock_guard<std::mutex> lock(g_promptMutex);
        prompt = PromptSlot();
    }
    if (!prompt) {
        std::cerr << String::WideToUtf8(text) << std::endl;
        return None;
    }
    int answer = prompt(L"Tarnuvell Assertion", text);
    // An answer outside 1 to 3 counts as None, which DoHandle treats like Retry: both return
    // false.
    return (answer >= Abort && answer <= Ignore) ? static_cast<Action>(answer) : None;
}

bool Asserter::DoHandle(Action action, bool&) const
{
    if (action == Abort)
        std::abort();
    return action == Ignore;
}

void Trace(const wchar_t*, ...) {}
