#pragma once

class QVBoxLayout;
class QWidget;

// The top of the program's own boxes (about, update offer): the program's icon at the left
// and, beside it, a column for the texts, which is returned. The icon falls back to the
// style's information icon while the application has none.
QVBoxLayout* AddProgramIconRow(QWidget& dialog, QVBoxLayout& outer);
