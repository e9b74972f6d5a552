/*
 * Keeps a run of recent-file entries in a menu in step with the stored list. Create makes the
 * section and returns its anchor action, which shows the first path; Rebuild deletes the other
 * entries and inserts new ones right after the anchor. Until the anchor is in the menu, Rebuild
 * can set only its text. The added entries run their command through RunCommand, which looks for
 * the command bars among the menu's parents.
 */
#include "baseui/CustomizedMruMenu.h"

#include <QAction>
#include <QMenu>

#include "baseui/CommandBars.h"
#include "baseui/CustomizedRecentFileList.h"
#include "baseui/MruManager.h"
#include "baseui/MruResources.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"

namespace {

// "&1 " .. "&9 ", then "1&0 ": the tenth entry's key is its last digit.
QString EntryText(int index, const std::wstring& path)
{
    // Index 0 gives "&1 ", and index 11 gives "1&2 ", whose key is 2.
    const int number = index + 1;
    QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number)
                                 : QStringLiteral("%1&%2 ").arg(number / 10).arg(number % 10);
    const std::wstring shown =
        CustomizedRecentFileList::AbbreviatePath(path, CustomizedRecentFileList::kDisplayLength);
    // A "&" of the path is a letter, not a key mark.
    return prefix + QString::fromStdWString(shown).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QAction* MakeEntry(unsigned id, QObject* parent)
{
    auto* action = new QAction(parent);
    action->setObjectName(WidgetIds::CommandName(id));
    // The stored id lets the command bars find the entry when they update command states.
    WidgetIds::SetCommandId(action, id);
    return action;
}

}  // namespace

QAction* CustomizedMruMenu::Create(int baseId, QWidget* menu)
{
    auto* section = new CustomizedMruMenu(baseId, menu);
    if (auto* qmenu = qobject_cast<QMenu*>(menu))
        connect(qmenu, &QMenu::aboutToShow, section, &CustomizedMruMenu::Rebuild);
    section->Rebuild();
    // The command bars add the anchor to the menu after this returns; the other entries
    // follow it once they have.
    QMetaObject::invokeMethod(section, &CustomizedMruMenu::Rebuild, Qt::QueuedConnection);
    // The anchor's trigger is not connected here: CommandBars::MakeControl connects the control it
    // receives, and a second connection would run the command twice.
    return section->m_anchor;
}

CustomizedMruMenu::CustomizedMruMenu(int baseId, QWidget* menu)
    : QObject(menu),
      m_baseId(baseId),
      m_menu(menu),
      m_anchor(MakeEntry(static_cast<unsigned>(baseId), menu))
{
    setObjectName(QStringLiteral("mru-%1").arg(baseId));
}

void CustomizedMruMenu::Rebuild()
{
    // A deleted action leaves its menu by itself, and an entry already gone is a null pointer,
    // which delete ignores.
    for (const QPointer<QAction>& entry : m_entries)
        delete entry.data();
    m_entries.clear();
    std::vector<std::wstring> paths;
    MruManager::GetInstance().GetAllFilenames(m_baseId, paths);
    if (paths.empty()) {
        m_anchor->setText(QString::fromStdWString(ResourceTable::LoadString(IDS_MRU_EMPTY)));
        return;
    }
    m_anchor->setText(EntryText(0, paths[0]));
    if (!m_menu)
        return;
    const QList<QAction*> actions = m_menu->actions();
    const qsizetype at = actions.indexOf(m_anchor);
    if (at < 0)
        return;  // not in the menu yet
    // Found after the old entries are gone, so this is the first action behind the section. Null,
    // when the anchor is last, makes insertAction append.
    QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
    // Path 0 is on the anchor. Inserting each entry before the same action keeps the list's order.
    for (size_t i = 1; i < paths.size(); ++i) {
        // Ids run on from the base: with base 100, path 2 gets command 102.
        const unsigned id = static_cast<unsigned>(m_baseId) + static_cast<unsigned>(i);
        QAction* entry = MakeEntry(id, m_menu.data());
        entry->setText(EntryText(static_cast<int>(i), paths[i]));
        connect(entry, &QAction::triggered, this, [this, id] { RunCommand(id); });
        m_menu->insertAction(before, entry);
        m_entries.emplace_back(entry);
    }
}

void CustomizedMruMenu::RunCommand(unsigned id) const
{
    // A submenu's parents lead up to the frame. If no widget on the way has command bars, nothing
    // runs.
    for (QWidget* widget = m_menu; widget; widget = widget->parentWidget()) {
        if (CommandBars* bars = CommandBars::Of(widget)) {
            bars->Execute(id);
            return;
        }
    }
}
