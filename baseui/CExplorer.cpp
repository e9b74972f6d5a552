/*
 * Shows rich text from a string in memory and passes clicked external links to the desktop.
 */
#include "baseui/CExplorer.h"

CExplorer::CExplorer(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(true);
}

namespace CExplorerHelper {

void InitBrowser(CExplorer* browser, const std::wstring& html)
{
    if (browser)
        browser->setHtml(QString::fromStdWString(html));
}

}  // namespace CExplorerHelper
