/*
 * Creates a pair of pickers and converts between them and a single Time, with Show splitting the
 * value and Read joining it again. Neither direction converts between time zones, so the caller
 * passes and receives wall-clock values.
 */
#include "app/filters/DateTimePickers.h"

#include <QDateEdit>
#include <QTimeEdit>

#include "baseui/WidgetIds.h"
#include "core/TimeConv.h"

namespace DateTimePickers {

// The parent owns both pickers. They are not placed in a layout; that is left to the caller.
void Make(QWidget* parent, int dateId, int timeId, QDateEdit*& date, QTimeEdit*& time)
{
    date = new QDateEdit(parent);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    WidgetIds::SetControlId(date, dateId);
    time = new QTimeEdit(parent);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    WidgetIds::SetControlId(time, timeId);
}

void Show(const Time& value, QDateEdit& date, QTimeEdit& time)
{
    TimeConv::TimeComponents parts;
    TimeConv::GetComponents(value, parts);
    // A negative year is treated like a null time, so no date is built from such parts.
    if (value.IsNull() || parts.year < 0)
        return;
    date.setDate(QDate(parts.year, parts.month, parts.day));
    time.setTime(QTime(parts.hour, parts.minute, parts.second));
}

Time Read(const QDateEdit& date, const QTimeEdit& time)
{
    const QDate day = date.date();
    const QTime clock = time.time();
    // The pickers hold whole seconds, so a fraction is lost on the way through: 12:30:05.7 comes
    // back as 12:30:05.
    return Time(day.year(), day.month(), day.day(), clock.hour(), clock.minute(), clock.second(),
                0);
}

}  // namespace DateTimePickers
