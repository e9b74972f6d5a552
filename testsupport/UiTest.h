#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "baseui/WidgetIds.h"

// Helpers of the widget tests: they wait on conditions by running the event loop, never by
// sleeping a fixed time.
namespace UiTest {

// Runs the event loop until the condition holds; false when it still fails after the time.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Runs the action once the event loop runs again: inside a modal loop started after this.
inline void Later(std::function<void()> action)
{
    QTimer::singleShot(0, qApp, std::move(action));
}

// Runs the action as soon as a modal widget is shown, handing it over; the test fails when
// none shows within the time.
inline void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    Later([action = std::move(action), timeoutMs] {
        QWidget* modal = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, timeoutMs);
        EXPECT_TRUE(shown) << "no modal widget showed";
        if (shown)
            action(modal);
    });
}

// The dialog's control of that resource id, as T; null when there is none or it is no T.
template <class T>
T* Control(const QWidget* dialog, int id)
{
    return dialog->findChild<T*>(WidgetIds::ControlName(id));
}

}  // namespace UiTest
