/*
 * Writes a dialog's geometry to the settings when a showing ends and reads it back on LoadLayout.
 * OnShowingBegin notes the key and version; OnShowingEnd asks for them anew, while the destructor
 * uses the noted ones. Both ways of saving meet in Save.
 */
#include "baseui/TnvDlgBase.h"

#include <cstring>

#include <QByteArray>

#include "core/ByteArray.h"
#include "core/RegistryKey.h"

namespace {

std::wstring LayoutPath(const std::wstring& key)
{
    return L"Layout\\Dialogs\\" + key;
}

}  // namespace

TnvDlgBase::TnvDlgBase(unsigned dialogId, QWidget* parent) : DlgBase(dialogId, parent) {}

TnvDlgBase::~TnvDlgBase()
{
    // GetLayoutKey() would resolve to this class's empty default here, and nothing would be saved.
    if (IsShowing())
        Save(m_shownKey, m_shownVersion);
}

bool TnvDlgBase::DoCreate()
{
    return BaseCreate();
}

int TnvDlgBase::GetDlgVersion() const
{
    return 0;
}

std::wstring TnvDlgBase::GetLayoutKey() const
{
    return std::wstring();
}

bool TnvDlgBase::LoadLayout()
{
    const std::wstring key = GetLayoutKey();
    if (key.empty())
        return false;
    RegistryKey store(LayoutPath(key), RegistryKey::CurrentUserApp, true);
    // A missing version reads as 0, which matches the default GetDlgVersion(); the placement test
    // below then catches the empty store.
    if (store.ReadDword(L"Version", 0) != static_cast<unsigned>(GetDlgVersion()))
        return false;
    const ByteArray placement = store.ReadBinary(L"Placement");
    if (!placement)
        return false;
    return restoreGeometry(
        QByteArray(reinterpret_cast<const char*>(placement.Addr()), placement.Size()));
}

bool TnvDlgBase::SaveLayout()
{
    return Save(GetLayoutKey(), GetDlgVersion());
}

bool TnvDlgBase::Save(const std::wstring& key, int version)
{
    if (key.empty())
        return false;
    RegistryKey store(LayoutPath(key), RegistryKey::CurrentUserApp, true);
    if (!store.WriteDword(L"Version", static_cast<unsigned>(version)))
        return false;
    const QByteArray geometry = saveGeometry();
    ByteArray placement(static_cast<int>(geometry.size()));
    // An empty placement may have no buffer, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!geometry.isEmpty())
        std::memcpy(placement.Addr(), geometry.constData(), static_cast<size_t>(geometry.size()));
    return store.WriteBinary(L"Placement", placement);
}

void TnvDlgBase::OnShowingBegin()
{
    m_shownKey = GetLayoutKey();
    m_shownVersion = GetDlgVersion();
}

void TnvDlgBase::OnShowingEnd()
{
    SaveLayout();
}
