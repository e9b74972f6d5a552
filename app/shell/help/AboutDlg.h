#pragma once

#include <functional>
#include <string>

#include "baseui/TnvDlgBase.h"

// "About Brenvolt": the icon, the version, what the program is, the Qt version, a link to the
// licence agreement and, when one is set, the product site; OK.
class AboutDlg : public TnvDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 100;
    static constexpr int ID_VERSION = 1001;
    static constexpr int ID_LICENSE_LINK = 1002;
    static constexpr int ID_SITE_LINK = 1003;

    // showLicense runs when the licence link is clicked; site is the product site, or empty.
    AboutDlg(QWidget* parent, std::function<void()> showLicense, const std::wstring& site);

    // "Version " and the program's version record (the resource table's version text when the
    // running file has none).
    static std::wstring VersionText();

protected:
    bool BuildControls() override;

private:
    std::function<void()> m_showLicense;
    std::wstring m_site;
};
