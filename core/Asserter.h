#pragma once

#include <functional>
#include <string>

// Assertion handler with a modal prompt. The core has no user interface of its own: the
// program installs the prompt (a message box); without one the text goes to standard error
// and the answer is "none".
class Asserter
{
public:
    enum Action
    {
        None = 0,
        Abort = 1,
        Retry = 2,
        Ignore = 3
    };

    // Shows caption and text with Abort, Retry and Ignore buttons; returns the chosen Action.
    using Prompt = std::function<int(const std::wstring& caption, const std::wstring& text)>;

    explicit Asserter(bool silent);
    Asserter(const Asserter&) = default;
    virtual ~Asserter() = default;

    // True when the caller should go on (silent, or the user chose Ignore); false asks the
    // caller to break into a debugger. Abort ends the process. ignore is not touched.
    virtual bool Handle(const std::wstring& file, unsigned line, bool& ignore) const;

    static void SetPrompt(Prompt prompt);
    static std::wstring MessageText(const std::wstring& detail);

protected:
    static Action AskUser(const std::wstring& file, unsigned line, const std::wstring& detail);
    bool DoHandle(Action action, bool& ignore) const;

private:
    bool m_silent;
};

// Accepts a format and arguments and does nothing: tracing is compiled out.
void Trace(const wchar_t* format, ...);
