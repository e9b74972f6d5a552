/*
 * Checks how a style word becomes a message box and how an answer comes back. The first test
 * inspects boxes from Build without showing them, the second runs Show modally and answers from a
 * callback, and the third answers through a hook. The main window and the hook are process-wide
 * settings, so the tests that set them clear them again at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "testsupport/UiTest.h"

using namespace AppMessageBox;

namespace {

// Buttons are named "button-<id>", and mid(7) skips the seven characters of "button-". The ids are
// sorted because the order in which a box lists its buttons depends on the platform's layout.
std::vector<int> ButtonIds(const QMessageBox& box)
{
    std::vector<int> ids;
    for (QAbstractButton* button : box.buttons())
        ids.push_back(button->objectName().mid(7).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A box without such a button gives 0 instead of a crash, so the comparison fails with a readable
// value.
int IdOf(const QAbstractButton* button)
{
    return button ? button->objectName().mid(7).toInt() : 0;
}

}  // namespace

TEST(AppMessageBox, StyleGivesButtonsIconDefaultAndEscape)
{
    // Two rows cover fallbacks: YesNo with DefaultButton3 has no third button and defaults to the
    // first, Yes, and the unknown type 6 gets a lone OK.
    struct Row
    {
        unsigned style;
        std::vector<int> buttons;
        QMessageBox::Icon icon;
        int defaultId;
        int escapeId;
    } rows[] = {
        {Ok, {IdOk}, QMessageBox::NoIcon, IdOk, IdOk},
        {OkCancel | IconInformation, {IdOk, IdCancel}, QMessageBox::Information, IdOk, IdCancel},
        {AbortRetryIgnore | IconError | DefaultButton2,
         {IdAbort, IdRetry, IdIgnore},
         QMessageBox::Critical,
         IdRetry,
         IdAbort},
        {YesNoCancel | IconQuestion | DefaultButton3,
         {IdCancel, IdYes, IdNo},
         QMessageBox::Question,
         IdCancel,
         IdCancel},
        {YesNo | IconWarning | DefaultButton2, {IdYes, IdNo}, QMessageBox::Warning, IdNo, IdNo},
        {YesNo | DefaultButton3, {IdYes, IdNo}, QMessageBox::NoIcon, IdYes, IdNo},
        {RetryCancel, {IdCancel, IdRetry}, QMessageBox::NoIcon, IdRetry, IdCancel},
        {6, {IdOk}, QMessageBox::NoIcon, IdOk, IdOk},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<QMessageBox> box = Build(L"Text", row.style, nullptr);
        std::vector<int> expected = row.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ButtonIds(*box), expected) << std::hex << row.style;
        EXPECT_EQ(box->icon(), row.icon) << std::hex << row.style;
        EXPECT_EQ(IdOf(box->defaultButton()), row.defaultId) << std::hex << row.style;
        EXPECT_EQ(IdOf(box->escapeButton()), row.escapeId) << std::hex << row.style;
        EXPECT_EQ(box->windowTitle(), "Brenvolt");
        EXPECT_EQ(box->text(), "Text");
    }
}

TEST(AppMessageBox, ARealBoxAnswersWithTheButtonClickedOrEscape)
{
    QWidget mainWindow;
    MfcHelper::SetMainWindow(&mainWindow);
    struct Row
    {
        unsigned style;
        int press;  // the button to click; 0 presses Escape
        int expected;
    } rows[] = {
        {YesNoCancel, IdNo, IdNo}, {YesNoCancel | DefaultButton2, 0, IdCancel},
        {YesNo, 0, IdNo},          {Ok, 0, IdOk},
        {OkCancel, IdOk, IdOk},
    };
    for (const Row& row : rows) {
        QWidget* parent = nullptr;
        // The callback is set up before Show, which returns only once the box is answered.
        // ASSERT_TRUE leaves just the lambda, so a failed lookup does not end the test by itself.
        UiTest::WhenModal([&](QWidget* modal) {
            parent = modal->parentWidget();
            if (row.press == 0) {
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            auto* button = modal->findChild<QPushButton*>(QString("button-%1").arg(row.press));
            ASSERT_TRUE(button);
            button->click();
        });
        EXPECT_EQ(Show(L"Save the changes?", row.style), row.expected) << std::hex << row.style;
        EXPECT_EQ(parent, &mainWindow) << "over the main window";
    }
    // The window is a local of this test, so it is withdrawn before it is destroyed.
    MfcHelper::SetMainWindow(nullptr);
}

TEST(AppMessageBox, AHookAnswersInPlaceOfTheBox)
{
    std::wstring asked;
    SetHook([&](const std::wstring& text, unsigned style) {
        asked = text;
        // The mask keeps the button type and drops the icon bits, so YesNo | IconQuestion compares
        // equal to YesNo.
        return static_cast<int>(style & 0xF) == YesNo ? IdYes : IdOk;
    });
    EXPECT_EQ(Show(L"Replace?", YesNo | IconQuestion), IdYes);
    EXPECT_EQ(asked, L"Replace?");
    // An empty hook brings back real boxes; the old one refers to a local that is about to go.
    SetHook(Hook());
}
