/*
 * Runs a handler and turns an exception that leaves it into a message and a false result. Run and
 * RunQuietly share RunReporting and differ in the report function they pass: an error box or a
 * line on stderr.
 */
#include "baseui/HandlerGuard.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "baseui/AppMessageBox.h"
#include "baseui/BaseUiResources.h"
#include "baseui/ResourceTable.h"
#include "core/String.h"
#include "core/TnvException.h"

namespace HandlerGuard {

namespace {

// Stands in for exceptions that carry no text, so that neither report comes out blank.
std::wstring OrUnexpected(const std::wstring& text)
{
    return text.empty() ? ResourceTable::LoadString(IDS_BASEUI_UNEXPECTED_ERROR) : text;
}

void ShowError(const std::wstring& text)
{
    AppMessageBox::Show(OrUnexpected(text), AppMessageBox::Ok | AppMessageBox::IconError);
}

void WriteError(const std::wstring& text)
{
    std::fprintf(stderr, "error while painting: %s\n",
                 String::WideToUtf8(OrUnexpected(text)).c_str());
}

// Runs the call; the message of an exception that leaves it (empty when it has none) goes to
// the report.
bool RunReporting(const std::function<void()>& call, void (*report)(const std::wstring&))
{
    try {
        call();
        return true;
    } catch (TnvException* exception) {
        // This type is thrown as a pointer, so the catcher owns it; the unique_ptr deletes it once
        // the report is done. A thrown null pointer is reported with an empty message.
        const std::unique_ptr<TnvException> owned(exception);
        report(owned ? owned->Message() : std::wstring());
    } catch (const std::exception& exception) {
        report(String::Utf8ToWide(exception.what()));
    } catch (...) {
        report(std::wstring());
    }
    return false;
}

}  // namespace

bool Run(const std::function<void()>& call)
{
    return RunReporting(call, ShowError);
}

bool RunQuietly(const std::function<void()>& call)
{
    return RunReporting(call, WriteError);
}

}  // namespace HandlerGuard
