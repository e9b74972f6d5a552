#include "baseui/HandlerGuard.h"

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

void ShowError(std::wstring text)
{
    if (text.empty())
        text = ResourceTable::LoadString(IDS_BASEUI_UNEXPECTED_ERROR);
    AppMessageBox::Show(text, AppMessageBox::Ok | AppMessageBox::IconError);
}

}  // namespace

bool Run(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (TnvException* exception) {
        const std::unique_ptr<TnvException> owned(exception);
        ShowError(owned ? owned->Message() : std::wstring());
    } catch (const std::exception& exception) {
        ShowError(String::Utf8ToWide(exception.what()));
    } catch (...) {
        ShowError(std::wstring());
    }
    return false;
}

}  // namespace HandlerGuard
