/*
 * Finds controls in a dialog by object name, derived from a numeric id, and reads or operates them
 * as a test needs. Most calls go through one typed lookup that records a failure and returns null,
 * so each caller checks the pointer and falls back to an empty result or does nothing. File
 * dialogs and message boxes have their own lookups, by widget type and by button name. The actions
 * run directly, so their effects have happened when the call returns.
 */
#include "testsupport/DialogControls.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "baseui/WidgetIds.h"

namespace UiTest {

namespace {

// The search covers all descendants and accepts subclasses of T. The failure is not fatal: the
// test goes on, so the null result must be checked.
template <class T>
T* Find(QWidget* dialog, const QString& name)
{
    T* control = dialog->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << "no control " << name.toStdString() << " of that kind";
    return control;
}

template <class T>
T* Find(QWidget* dialog, int id)
{
    return Find<T>(dialog, WidgetIds::ControlName(id));
}

QFileDialog* AsFileDialog(QWidget* widget)
{
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    EXPECT_NE(dialog, nullptr) << "no file dialog";
    return dialog;
}

// The number is put straight into the name: answer 2 looks for "button-2".
QPushButton* MessageButton(QWidget* messageBox, int answer)
{
    return Find<QPushButton>(messageBox, QString("button-%1").arg(answer));
}

}  // namespace

void Click(QWidget* dialog, int id)
{
    // click() acts as a user's click would, so a disabled button does nothing.
    if (auto* button = Find<QAbstractButton>(dialog, id))
        button->click();
}

bool IsChecked(QWidget* dialog, int id)
{
    const auto* button = Find<QAbstractButton>(dialog, id);
    return button && button->isChecked();
}

void SetChecked(QWidget* dialog, int id, bool checked)
{
    // This emits toggled when the state changes but not clicked, so a handler tied to clicked
    // needs Click instead.
    if (auto* button = Find<QAbstractButton>(dialog, id))
        button->setChecked(checked);
}

bool IsEnabled(QWidget* dialog, int id)
{
    const auto* control = Find<QWidget>(dialog, id);
    return control && control->isEnabled();
}

bool IsShown(QWidget* dialog, int id)
{
    // The plain search is used here because absence is a valid answer and must not fail the test.
    // isVisible is also false while a parent is hidden.
    const auto* control = dialog->findChild<QWidget*>(WidgetIds::ControlName(id));
    return control && control->isVisible();
}

QString Text(QWidget* dialog, int id)
{
    const QString name = WidgetIds::ControlName(id);
    // The kinds are tried in turn with the plain search, as the checking lookup would record a
    // failure for each kind that does not fit. Only when all three miss does the test fail.
    if (const auto* label = dialog->findChild<QLabel*>(name))
        return label->text();
    if (const auto* edit = dialog->findChild<QLineEdit*>(name))
        return edit->text();
    if (const auto* button = dialog->findChild<QAbstractButton*>(name))
        return button->text();
    ADD_FAILURE() << "no control " << name.toStdString() << " with a text";
    return {};
}

void SetText(QWidget* dialog, int id, const QString& text)
{
    if (auto* edit = Find<QLineEdit>(dialog, id))
        edit->setText(text);
}

int SliderValue(QWidget* dialog, int id)
{
    const auto* slider = Find<QAbstractSlider>(dialog, id);
    // A missing slider gives 0, which is also a possible position; the recorded failure tells them
    // apart.
    return slider ? slider->value() : 0;
}

void SetSliderValue(QWidget* dialog, int id, int value)
{
    if (auto* slider = Find<QAbstractSlider>(dialog, id))
        slider->setValue(value);
}

QStringList ItemTexts(QWidget* dialog, int id)
{
    QStringList texts;
    if (const auto* list = Find<QListWidget>(dialog, id)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    }
    return texts;
}

QDate Date(QWidget* dialog, int id)
{
    // QDateTimeEdit is the base of the pure date and time edits, so one lookup serves all three.
    const auto* edit = Find<QDateTimeEdit>(dialog, id);
    return edit ? edit->date() : QDate();
}

void SetDate(QWidget* dialog, int id, const QDate& date)
{
    if (auto* edit = Find<QDateTimeEdit>(dialog, id))
        edit->setDate(date);
}

QTime Time(QWidget* dialog, int id)
{
    const auto* edit = Find<QDateTimeEdit>(dialog, id);
    return edit ? edit->time() : QTime();
}

void SetTime(QWidget* dialog, int id, const QTime& time)
{
    if (auto* edit = Find<QDateTimeEdit>(dialog, id))
        edit->setTime(time);
}

bool IsFileDialog(QWidget* widget)
{
    // Unlike AsFileDialog, this asks without failing the test.
    return qobject_cast<QFileDialog*>(widget) != nullptr;
}

QStringList FileFilters(QWidget* fileDialog)
{
    const QFileDialog* dialog = AsFileDialog(fileDialog);
    return dialog ? dialog->nameFilters() : QStringList();
}

void ChooseFile(QWidget* fileDialog, int filter, const QString& folder, const QString& name)
{
    QFileDialog* dialog = AsFileDialog(fileDialog);
    if (!dialog)
        return;
    // An index outside the list gives an empty filter text. Filter and folder are set before the
    // name, so that accept judges the name against them.
    dialog->selectNameFilter(dialog->nameFilters().value(filter));
    dialog->setDirectory(folder);
    // The name goes in as typed: the dialog's own accept then checks and answers it.
    if (auto* edit = Find<QLineEdit>(dialog, QString("fileNameEdit")))
        edit->setText(name);
    // accept is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
}

void Reject(QWidget* dialog)
{
    // Calling by name lets the parameter stay a plain QWidget; the class must have a reject slot.
    QMetaObject::invokeMethod(dialog, "reject", Qt::DirectConnection);
}

bool IsMessageBox(QWidget* widget)
{
    return qobject_cast<QMessageBox*>(widget) != nullptr;
}

MessageShown Message(QWidget* messageBox)
{
    const auto* box = qobject_cast<QMessageBox*>(messageBox);
    if (!box) {
        ADD_FAILURE() << "no message box";
        return {};
    }
    // The order must match the fields of MessageShown: the last three are all strings, so a swap
    // would still compile. Warnings and questions count as not critical.
    return {box->icon() == QMessageBox::Critical, box->windowTitle(), box->text(),
            box->informativeText()};
}

QString MessageButtonText(QWidget* messageBox, int answer)
{
    const QPushButton* button = MessageButton(messageBox, answer);
    // The text keeps the ampersand of a keyboard shortcut, if it has one.
    return button ? button->text() : QString();
}

void ClickMessageButton(QWidget* messageBox, int answer)
{
    if (QPushButton* button = MessageButton(messageBox, answer))
        button->click();
}

}  // namespace UiTest
