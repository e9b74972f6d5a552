/*
 * Builds a standard button box at the end of a layout and routes both answers through EndDialog,
 * so DoModal returns the id of the button pressed.
 */
#include "baseui/DlgButtons.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

#include "baseui/AppMessageBox.h"
#include "baseui/DlgBase.h"

void AddOkCancel(DlgBase& dialog, QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The decimal object name is what lookups by control id use.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(AppMessageBox::IdOk));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(QString::number(AppMessageBox::IdCancel));
    layout.addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog,
                     [&dialog] { dialog.EndDialog(AppMessageBox::IdOk); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog,
                     [&dialog] { dialog.EndDialog(AppMessageBox::IdCancel); });
}
