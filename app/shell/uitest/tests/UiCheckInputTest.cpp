/*
 * Types text into Qt input fields through TypeInto and checks what each field then holds, from
 * plain line edits to spin boxes, combo boxes, times and dates. Its return value is checked too:
 * true for fields that took the text, false for a read-only line and for a widget with no text.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>

#include "app/shell/uicheck/UiCheckInput.h"

// The hook types as a user does: over the old text, with each control's own signals.
TEST(UiCheckInputTest, TypesOverTheTextOfEachKindOfField)
{
    QDialog dialog;
    auto* line = new QLineEdit(QStringLiteral("old"), &dialog);
    auto* spin = new QSpinBox(&dialog);
    // The range has to admit 1234, as a spin box stops at 99 by default.
    spin->setRange(0, 5000);
    spin->setValue(7);
    // Without keyboard tracking the value is not taken over at each key, so the new value shows
    // that TypeInto also finished the entry.
    spin->setKeyboardTracking(false);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto* time = new QTimeEdit(&dialog);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    time->setTime(QTime(1, 2, 3));
    auto* date = new QDateEdit(&dialog);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setDate(QDate(2001, 2, 3));
    dialog.show();
    QSignalSpy edited(line, &QLineEdit::textEdited);

    EXPECT_TRUE(TypeInto(*line, QStringLiteral("new text")));
    EXPECT_EQ(line->text(), "new text");
    // A line edit emits textEdited for a user's edits but not for setText, so the signal tells
    // typing from plain assignment.
    EXPECT_FALSE(edited.isEmpty());
    EXPECT_TRUE(TypeInto(*spin, QStringLiteral("1234")));
    EXPECT_EQ(spin->value(), 1234);
    EXPECT_TRUE(TypeInto(*combo, QStringLiteral("three")));
    EXPECT_EQ(combo->currentText(), "three");
    EXPECT_TRUE(TypeInto(*time, QStringLiteral("08:30:15")));
    EXPECT_EQ(time->time(), QTime(8, 30, 15));
    EXPECT_TRUE(TypeInto(*date, QStringLiteral("2019-11-25")));
    EXPECT_EQ(date->date(), QDate(2019, 11, 25));
}

TEST(UiCheckInputTest, RefusesControlsWithoutText)
{
    QDialog dialog;
    auto* read = new QLineEdit(&dialog);
    read->setReadOnly(true);
    // Lives on the stack with the dialog as parent. It is declared after the dialog and so
    // destroyed before it, which takes it off the parent's list in time to avoid a second delete.
    QWidget plain(&dialog);
    EXPECT_FALSE(TypeInto(*read, QStringLiteral("x")));
    EXPECT_FALSE(TypeInto(plain, QStringLiteral("x")));
}
