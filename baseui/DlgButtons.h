#pragma once

class DlgBase;
class QBoxLayout;

// Adds OK (named "1") and Cancel ("2") under a dialog's controls; they end the dialog with 1
// and 2, as the resource dialogs' IDOK and IDCANCEL do.
void AddOkCancel(DlgBase& dialog, QBoxLayout& layout);
