#pragma once

#include <functional>

#include "baseui/TnvDlgBase.h"
#include "update/Updater.h"

class QUrl;

// "Update Notification": the update's name in 11-point bold (control 1903), a link to the page
// about it (1902, shown only for an http or https address), "Download & install now" (OK, 1)
// and "Remind later" (ends with 1901). Escape or the close button end it with 2.
class UpdateNotifyDlg : public TnvDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 1900;
    // The answers (and their buttons' ids): download and install now, or ask again later.
    static constexpr int ID_INSTALL = 1;
    static constexpr int ID_LATER = 1901;
    static constexpr int ID_LINK = 1902;
    static constexpr int ID_NAME = 1903;

    typedef std::function<bool(const QUrl&)> UrlOpener;

    UpdateNotifyDlg(QWidget* parent, const UpdateDesc& desc);

    void SetUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    // Only web pages: the description comes from the update site, and a file or another
    // scheme must not be opened from it.
    static bool IsWebAddress(const std::wstring& address);

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;

private:
    void OpenLink();

    UpdateDesc m_desc;
    UrlOpener m_openUrl;
};
