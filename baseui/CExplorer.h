#pragma once

#include <string>

#include <QTextBrowser>

// A window showing an HTML page: local pages and texts held in memory; links to the web open
// in the user's browser. (The Windows browser's automation members have no counterpart here.)
class CExplorer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CExplorer(QWidget* parent = nullptr);
};

namespace CExplorerHelper {

// Shows the HTML text, touching no file or network; an empty text leaves an empty page.
void InitBrowser(CExplorer* browser, const std::wstring& html);

}  // namespace CExplorerHelper
