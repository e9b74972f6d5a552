#pragma once

#include <string>

#include "commonui/ReportColumnInfo.h"

// Where a report list of the program keeps its column layout: "Layout\Dialogs\" + the list's
// name, value "ReportControl", with the list's layout version; the field chooser is dialog
// 1800 with its list 1801, and the header menu reads "&Columns", "&Field chooser" and
// "&Restore default layout".
class ReportColSettings : public ReportColSettingsI
{
public:
    enum Id : int
    {
        FIELD_CHOOSER_DIALOG = 1800,
        FIELD_CHOOSER_LIST = 1801,
        COLUMNS_TEXT = 62401,
        FIELD_CHOOSER_TEXT = 62402,
        RESTORE_TEXT = 62403
    };

    ReportColSettings(std::wstring name, int layoutVersion);

    int GetLayoutVersion() const override { return m_layoutVersion; }
    std::wstring GetRegKey() const override;
    std::wstring GetRegValueName() const override;
    int GetFieldChooserDialogId() const override { return FIELD_CHOOSER_DIALOG; }
    int GetSublistId() const override { return FIELD_CHOOSER_LIST; }
    int GetColumnsStrId() const override { return COLUMNS_TEXT; }
    int GetFieldChooserStrId() const override { return FIELD_CHOOSER_TEXT; }
    int GetRestoreStrId() const override { return RESTORE_TEXT; }

private:
    std::wstring m_name;
    int m_layoutVersion;
};
