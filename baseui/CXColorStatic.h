#pragma once

#include <QFont>
#include <QIcon>
#include <QLabel>

#include "baseui/ColorRef.h"

// A label with its own text and background colours, font, boldness, margins and an optional
// icon (drawn centred, in place of the text). The alignment is the label's: centred or right
// horizontally; vertically centred on one line, else word-wrapped from the top. Every setter
// with redraw repaints at once.
class CXColorStatic : public QLabel
{
    Q_OBJECT

public:
    explicit CXColorStatic(QWidget* parent = nullptr);
    ~CXColorStatic() override;

    void SetTextColor(ColorRef color, bool redraw = true);
    void SetBackgroundColor(ColorRef color, bool redraw = true);
    // Rebuilds the own font from the widget's font, bold or not.
    void SetBold(bool bold, bool redraw = true);
    // A copy of the font whose weight follows the bold flag, whatever weight it had; null does
    // nothing.
    void SetFont(const QFont* font, bool redraw = true);
    // The face (empty: the widget's font's) at a size in points.
    void SetFont(const QString& faceName, int pointSize, bool redraw = true);
    void SetIcon(const QIcon& icon, bool redraw = true);
    void SetMargins(int left, int top);

    const QFont& GetOwnFont() const { return m_font; }
    const QColor& GetTextColor() const { return m_textColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw(bool redraw);

    QFont m_font;
    QColor m_textColor;
    QColor m_backColor;
    bool m_bold = false;
    int m_leftMargin = 0;
    int m_topMargin = 0;
    QIcon m_icon;
};
