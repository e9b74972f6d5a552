/*
 * Checks helpers that answer window and process questions for a Qt program: class names, module
 * paths, the main window, a second running copy, and HTML shown in CExplorer. A running copy is
 * found through a local socket whose name is made from a window class and a program path.
 */
#include <string>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeView>

#include "baseui/CExplorer.h"
#include "baseui/InstanceSocket.h"
#include "baseui/MfcHelper.h"
#include "core/Dir.h"

TEST(MfcHelper, ClassNamesOfTheControlsTheyStandFor)
{
    QLineEdit edit;
    QTextEdit text;
    QSpinBox spin;
    QComboBox combo;
    QCheckBox check;
    QLabel label;
    QTreeView tree;
    // Subclasses and look-alikes share one name, so a spin box is also an Edit; a widget with no
    // counterpart, such as the tree, falls back to its Qt class name.
    EXPECT_EQ(MfcHelper::GetWndClassName(&edit), L"Edit");
    EXPECT_EQ(MfcHelper::GetWndClassName(&text), L"Edit");
    EXPECT_EQ(MfcHelper::GetWndClassName(&spin), L"Edit");
    EXPECT_EQ(MfcHelper::GetWndClassName(&combo), L"ComboBox");
    EXPECT_EQ(MfcHelper::GetWndClassName(&check), L"Button");
    EXPECT_EQ(MfcHelper::GetWndClassName(&label), L"Static");
    EXPECT_EQ(MfcHelper::GetWndClassName(&tree), L"QTreeView");
    EXPECT_EQ(MfcHelper::GetWndClassName(nullptr), L"");
}

TEST(MfcHelper, ModulePaths)
{
    EXPECT_EQ(MfcHelper::GetModulePath(nullptr), L"");
    // The path is that of the module holding the address: this function lives in the library,
    // while the static variable below lives in the test program.
    const std::wstring library =
        MfcHelper::GetModulePath(reinterpret_cast<const void*>(&MfcHelper::GetModulePath));
    EXPECT_NE(library.find(L"libTnvBaseUI.so"), std::wstring::npos);
    static int here = 0;
    EXPECT_EQ(MfcHelper::GetModulePath(&here), Dir::GetAppFilePath());
}

TEST(MfcHelper, TheMainWindowIsForgottenWhenItGoes)
{
    auto* window = new QWidget;
    MfcHelper::SetMainWindow(window);
    EXPECT_EQ(MfcHelper::GetMainWindow(), window);
    MfcHelper::BlinkAppTitle();
    delete window;
    EXPECT_EQ(MfcHelper::GetMainWindow(), nullptr);
    // Must also cope with having no main window.
    MfcHelper::BlinkAppTitle();
}

TEST(MfcHelper, FindsTheRunningCopyOfThisProgramOnly)
{
    const std::wstring own = MfcHelper::GetInstanceServerName(L"BrvTestFrame");
    const std::wstring otherPath =
        MfcHelper::GetInstanceServerName(L"BrvTestFrame", L"/opt/elsewhere/Brenvolt");
    EXPECT_NE(own, otherPath);
    EXPECT_EQ(MfcHelper::GetInstanceServerName(L"BrvTestFrame"), own) << "a stable name";
    EXPECT_NE(own.find(L"BrvTestFrame-"), std::wstring::npos);

    EXPECT_LT(own.size(), 64u) << "fits any socket address";

    QLocalServer other;
    InstanceSocket::Prepare(other);
    // Only the name for the other path is being listened on, so the search for this program's own
    // name has to come back empty.
    ASSERT_TRUE(other.listen(QString::fromStdWString(otherPath)));
    EXPECT_EQ(MfcHelper::FindSameExeMainWnd(L"BrvTestFrame"), L"") << "another program's copy";

    QLocalServer server;
    InstanceSocket::Prepare(server);
    ASSERT_TRUE(server.listen(QString::fromStdWString(own)));
    EXPECT_EQ(MfcHelper::FindSameExeMainWnd(L"BrvTestFrame"), own);
    EXPECT_EQ(MfcHelper::FindSameExeMainWnd(L"OtherClass"), L"");
}

TEST(CExplorer, ShowsHtmlFromMemory)
{
    CExplorer browser;
    CExplorerHelper::InitBrowser(&browser, L"<h1>Keys</h1><p>Ctrl+O opens</p>");
    // The heading and the paragraph are separate blocks, hence the line break.
    EXPECT_EQ(browser.toPlainText(), "Keys\nCtrl+O opens");
    CExplorerHelper::InitBrowser(&browser, L"");
    EXPECT_EQ(browser.toPlainText(), "");
    CExplorerHelper::InitBrowser(nullptr, L"<p>x</p>");
}
