/*
 * Nests an icon label and a text column in a new row of the outer layout. The layouts belong to
 * the outer one and the label to the dialog, so the caller frees nothing.
 */
#include "app/shell/shared/ProgramIconRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

QVBoxLayout* AddProgramIconRow(QWidget& dialog, QVBoxLayout& outer)
{
    auto* row = new QHBoxLayout;
    outer.addLayout(row);
    auto* icon = new QLabel(&dialog);
    QIcon image = QApplication::windowIcon();
    if (image.isNull())
        image = dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon->setPixmap(image.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    // The stretch of 1 gives spare width to the texts.
    row->addLayout(texts, 1);
    return texts;
}
