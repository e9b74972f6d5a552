#include "baseui/DlgButtons.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

#include "baseui/DlgBase.h"

void AddOkCancel(DlgBase& dialog, QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout.addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog,
                     [&dialog] { dialog.EndDialog(1); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog,
                     [&dialog] { dialog.EndDialog(2); });
}
