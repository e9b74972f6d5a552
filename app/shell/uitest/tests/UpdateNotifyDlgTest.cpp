// The offer of an update.
#include "app/shell/update/UpdateNotifyDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "baseui/CXColorStatic.h"
#include "baseui/WidgetIds.h"
#include "testsupport/UiTest.h"

namespace {

UpdateDesc Desc(const std::wstring& info)
{
    UpdateDesc desc;
    desc.name = L"Brenvolt 1.12.126";
    desc.info = info;
    return desc;
}

QStringList Texts(QWidget& dialog)
{
    QStringList texts;
    // Labels come first and buttons after them, from all levels below the dialog. The texts are as
    // set, with the ampersands of the shortcuts still in them.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

}  // namespace

TEST(UpdateNotifyDlgTest, ShowsTheNameBoldAndEndsByItsButtons)
{
    // The number serves twice: it is the object name of the button to click and the result DoModal
    // must return for it.
    for (const int button : {1, UpdateNotifyDlg::ID_LATER}) {
        UpdateNotifyDlg dialog(nullptr, Desc(L"https://example.test/news"));
        // Has to be set up before DoModal, which blocks until the dialog ends. The click at the
        // end of this callback is what lets it return.
        UiTest::WhenModal([&](QWidget* shown) {
            EXPECT_EQ(shown->windowTitle(), "Update Notification");
            EXPECT_EQ(shown->objectName(), WidgetIds::DialogName(UpdateNotifyDlg::IDD));
            const QStringList texts = Texts(*shown);
            // A double ampersand is how a button shows a single one, and a lone one marks the
            // shortcut key. The strings are compared in this raw form.
            for (const char* text :
                 {"An update for Brenvolt is available:",
                  "It is strongly recommended that you apply it as soon as possible.\nAll your "
                  "data will be preserved.",
                  "&Download && install now \u00bb", "&Remind later"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
            auto* name = UiTest::Control<CXColorStatic>(shown, UpdateNotifyDlg::ID_NAME);
            EXPECT_EQ(name->text(), "Brenvolt 1.12.126");
            EXPECT_EQ(name->GetOwnFont().pointSize(), 11);
            EXPECT_TRUE(name->GetOwnFont().bold());
            EXPECT_EQ(name->font().pointSize(), 11) << "sized for the font it paints with";
            shown->findChild<QPushButton*>(QString::number(button))->click();
        });
        EXPECT_EQ(dialog.DoModal(), button);
    }
}

TEST(UpdateNotifyDlgTest, TheLinkOpensOnlyWebPages)
{
    const struct
    {
        const wchar_t* info;
        bool web;
    } rows[] = {
        {L"https://example.test/news", true},
        {L"http://example.test", true},
        {L"HTTPS://example.test/a?b=c", true},
        {L"", false},
        {L"file:///etc/passwd", false},
        {L"javascript:alert(1)", false},
        {L"ftp://example.test/x", false},
        {L"https:///nohost", false},
        {L"/usr/bin/xterm", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(UpdateNotifyDlg::IsWebAddress(row.info), row.web) << row.info;
        UpdateNotifyDlg dialog(nullptr, Desc(row.info));
        std::vector<QUrl> opened;
        // Records the address instead of starting a browser, and returns true as if the page had
        // opened.
        dialog.SetUrlOpener([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        UiTest::WhenModal([&](QWidget* shown) {
            auto* link = UiTest::Control<QLabel>(shown, UpdateNotifyDlg::ID_LINK);
            EXPECT_EQ(link->text().contains("View more information about this update"), true);
            EXPECT_EQ(link->isVisible(), row.web) << row.info;
            // Sent by hand even when the link is hidden, so the test shows that the handler itself
            // refuses the other addresses and does not rely on nobody being able to click.
            emit link->linkActivated("more");
            shown->close();
        });
        EXPECT_EQ(dialog.DoModal(), 2) << "closed: neither install nor later";
        // Stops the test on a wrong count, as the first element is read below and must exist.
        ASSERT_EQ(opened.size(), row.web ? 1u : 0u) << row.info;
        if (row.web)
            EXPECT_EQ(opened[0].toString().toStdWString(),
                      QUrl(QString::fromWCharArray(row.info)).toString().toStdWString());
    }
}
