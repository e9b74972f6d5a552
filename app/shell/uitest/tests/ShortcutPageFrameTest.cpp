// The keyboard-shortcut page against the running window: what it names is there.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "app/shell/frame/ShortcutPage.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "baseui/CommandBars.h"

namespace {

// The main window's rows of the page: keys and action, as a reader sees them.
std::vector<std::pair<QString, QString>> MainWindowRows(const std::string& page)
{
    const QString html = QString::fromStdString(page);
    const int start = html.indexOf("<h2>Main window</h2>");
    const QString section = html.mid(start, html.indexOf("</table>", start) - start);
    std::vector<std::pair<QString, QString>> rows;
    const QRegularExpression row("<tr><td><b>(.*?)</b></td><td>(.*?)</td></tr>");
    for (const auto& match : row.globalMatch(section)) {
        QString action = match.captured(2);
        action.replace("&gt;", ">").replace("&lt;", "<").replace("&amp;", "&");
        rows.emplace_back(match.captured(1), action);
    }
    return rows;
}

// The entry of the menu bar at that path ("Help > Keyboard shortcuts"), after the update pass
// its menu runs as it opens; null when there is none.
QAction* MenuEntry(QMenuBar& bar, CommandBars& bars, const QStringList& path)
{
    QList<QAction*> entries = bar.actions();
    QAction* found = nullptr;
    for (const QString& name : path) {
        found = nullptr;
        for (QAction* entry : entries) {
            if (entry->text().remove('&').section('\t', 0, 0) == name.trimmed())
                found = entry;
        }
        if (!found)
            return nullptr;
        if (QMenu* menu = found->menu()) {
            bars.UpdateCommandUI(menu);
            entries = menu->actions();
        }
    }
    return found;
}

}  // namespace

class ShortcutPageFrameTest : public ShellTest
{
};

// A row that names a menu entry names one the window shows without a product site:
// F1 no longer points at the hidden "Help > User guide".
TEST_F(ShortcutPageFrameTest, MenuEntriesThePageNamesAreShown)
{
    std::unique_ptr<MainFrame> frame = Start();
    const auto rows = MainWindowRows(ShortcutPage::Render(ShortcutPage::Load()));
    ASSERT_GE(rows.size(), 5u);
    int named = 0;
    for (const auto& [keys, action] : rows) {
        if (!action.contains(" > "))
            continue;
        ++named;
        // "Help > Keyboard shortcuts: this page (...)": the path ends at the colon.
        const QStringList path = action.section(':', 0, 0).section(" (", 0, 0).split(" > ");
        QAction* entry = MenuEntry(*frame->GetWnd()->menuBar(), *frame->GetCommandBars(), path);
        ASSERT_NE(entry, nullptr) << keys.toStdString() << ": " << action.toStdString();
        EXPECT_TRUE(entry->isVisible()) << action.toStdString();
        if (keys == "F1")
            EXPECT_TRUE(action.startsWith("Help > Keyboard shortcuts")) << action.toStdString();
    }
    EXPECT_GE(named, 3);
}
