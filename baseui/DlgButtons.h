#pragma once

class DlgBase;
class QBoxLayout;

// Adds OK and Cancel under a dialog's controls, named by and ending the dialog with
// AppMessageBox::IdOk ("1") and IdCancel ("2"), as the resource dialogs' IDOK and IDCANCEL do.
void AddOkCancel(DlgBase& dialog, QBoxLayout& layout);
