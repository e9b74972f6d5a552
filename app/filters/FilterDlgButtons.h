#pragma once

class DlgBase;
class QBoxLayout;

// Adds OK (named "1") and Cancel ("2") under the filter dialogs' controls; they end the dialog
// with 1 and 2.
void AddOkCancel(DlgBase& dialog, QBoxLayout& layout);
