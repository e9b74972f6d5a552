#pragma once

#include <string>

// One column of a report layout. The item index is the column's identity: the model column
// (header section) it shows.
struct ReportColumnInfo
{
    int itemIndex = 0;
    int titleId = 0;
    int width = 0;
    int minWidth = 55;
    bool visible = true;
    bool unremovable = false;
    bool autoSize = true;
    int alignment = 0;  // 0 left, 1 centre, 2 right
};

// What a list tells its column manager: where its layout is saved, the layout's version and
// the ids of the field chooser and the header menu's texts (0: none).
class ReportColSettingsI
{
public:
    ReportColSettingsI() = default;
    ReportColSettingsI(const ReportColSettingsI&) = default;
    ReportColSettingsI& operator=(const ReportColSettingsI&) = default;
    virtual ~ReportColSettingsI() = default;

    virtual int GetLayoutVersion() const { return 1; }
    // The settings key (below the application's key) and value of the saved layout.
    virtual std::wstring GetRegKey() const = 0;
    virtual std::wstring GetRegValueName() const = 0;
    virtual int GetFieldChooserDialogId() const { return 0; }
    virtual int GetSublistId() const { return 0; }
    virtual int GetColumnsStrId() const { return 0; }
    virtual int GetFieldChooserStrId() const { return 0; }
    virtual int GetRestoreStrId() const { return 0; }
};
