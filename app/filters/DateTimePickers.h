#pragma once

#include "core/Time.h"

class QDateEdit;
class QTimeEdit;
class QWidget;

// A date picker and a time-of-day picker (to the second) over one wall-clock Time.
namespace DateTimePickers {

// Both pickers, named by their ids.
void Make(QWidget* parent, int dateId, int timeId, QDateEdit*& date, QTimeEdit*& time);
// A null time leaves the pickers as they are.
void Show(const Time& value, QDateEdit& date, QTimeEdit& time);
Time Read(const QDateEdit& date, const QTimeEdit& time);

}  // namespace DateTimePickers
