/*
 * Gives an action its menu text unchanged and derives the shorter toolbar text from it.
 */
#include "baseui/ActionText.h"

#include <QAction>

namespace ActionText {

void Apply(QAction* action, const std::wstring& menuText)
{
    const QString text = QString::fromStdWString(menuText);
    action->setText(text);
    action->setIconText(ToolBarText(text));
}

QString ToolBarText(const QString& menuText)
{
    // Without a tab indexOf gives -1, and left(-1) keeps the whole text.
    const QString text = menuText.left(menuText.indexOf(QLatin1Char('\t')));
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            plain += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            // A doubled mark yields one "&" and skips its twin; a single one is dropped.
            plain += QLatin1Char('&');
            ++i;
        }
    }
    if (plain.endsWith(QLatin1String("...")))
        plain.chop(3);
    return plain.trimmed();
}

}  // namespace ActionText
