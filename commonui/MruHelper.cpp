/*
 * Connects a range of menu commands to one recent-file list of MruManager. The constructor
 * registers the list under the first command id and subscribes the handlers at the frame; the file
 * methods then pass straight through to the manager under that id. A chosen command is looked up
 * there and ends either in the callback or in a message about the vanished file.
 */
#include "commonui/MruHelper.h"

#include <boost/bind/bind.hpp>

#include "baseui/AppMessageBox.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameI.h"
#include "baseui/MruManager.h"
#include "commonui/CommonStringId.h"
#include "commonui/Translator.h"
#include "commonui/XmlResources.h"
#include "core/FileName.h"

MruHelper::MruHelper(unsigned int first, unsigned int last, const std::wstring& section,
                     MainFrameI* frame)
    : m_first(first), m_last(last)
{
    using namespace boost::placeholders;
    // The list is registered even without a frame, so the file methods work while no commands are
    // routed.
    MruManager::GetInstance().AddList(static_cast<int>(first), section, kListSize);
    if (!frame)
        return;
    // The bindings hold the bare this pointer, which is why the object must outlive the frame's
    // routing.
    frame->SubscribeCommand(first, last, boost::bind(&MruHelper::OnCommand, this, _1));
    frame->SubscribeCommandUI(first, last, boost::bind(&MruHelper::OnCommandUI, this, _1));
    frame->SubscribeCreateControl(first, boost::bind(&MruHelper::OnCreateControl, this, _1));
}

MruHelper::~MruHelper() = default;

void MruHelper::SetCallback(Callback callback)
{
    m_callback = callback;
}

void MruHelper::AddFilename(const std::wstring& path)
{
    MruManager::GetInstance().AddFilename(static_cast<int>(m_first), path);
}

void MruHelper::AddFilenames(const std::vector<std::wstring>& paths)
{
    MruManager::GetInstance().AddFilenames(static_cast<int>(m_first), paths);
}

void MruHelper::RemoveFilename(const std::wstring& path)
{
    MruManager::GetInstance().RemoveFilename(static_cast<int>(m_first), path);
}

void MruHelper::GetList(std::vector<std::wstring>& paths) const
{
    MruManager::GetInstance().GetAllFilenames(static_cast<int>(m_first), paths);
}

void MruHelper::OnCommand(unsigned int id)
{
    // Until SetCallback has been called, commands are ignored before the lookup, so no entry is
    // dropped and no message appears.
    if (m_callback.empty() || id < m_first || id > m_last)
        return;
    std::wstring path;
    if (MruManager::GetInstance().GetFilename(static_cast<int>(id), path)) {
        m_callback(path);
        return;
    }
    // A failed lookup that still filled in the path is a vanished file; an empty path means there
    // is no file to report.
    if (path.empty())
        return;
    const std::wstring shown = path.size() > kMaxShownPath ? FileName(path).GetFileName() : path;
    const std::wstring text = Translator::Format(
        XmlResources::GetInstance().LoadStr(CommonStringId::FILE_VANISHED), shown);
    Translator::MessageBoxW(text, AppMessageBox::IconInformation, false);
}

void MruHelper::OnCommandUI(CmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    // Only the first command depends on the list; the others in the range stay enabled.
    if (cmdUI->GetId() == m_first)
        cmdUI->Enable(!MruManager::GetInstance().IsListEmpty(static_cast<int>(m_first)));
    else
        cmdUI->Enable(true);
}

int MruHelper::OnCreateControl(CreateControlRequest* request)
{
    return MruManager::GetInstance().OnCreateControl(request);
}
