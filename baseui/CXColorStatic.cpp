/*
 * Paints a label from colours, font, margins and icon held in the object, while the text and
 * alignment stay those of the base label. The colour, font and icon setters store their value and
 * hand the redraw flag to Redraw, so a caller can pass false for several changes and true for the
 * last. paintEvent reads the stored state afresh each time.
 */
#include "baseui/CXColorStatic.h"

#include <QPainter>
#include <QStyle>

CXColorStatic::CXColorStatic(QWidget* parent)
    : QLabel(parent),
      m_font(font()),
      m_textColor(palette().color(QPalette::ButtonText)),
      m_backColor(palette().color(QPalette::Button))
{}

CXColorStatic::~CXColorStatic() = default;

void CXColorStatic::Redraw(bool redraw)
{
    if (redraw)
        repaint();
}

void CXColorStatic::SetTextColor(ColorRef color, bool redraw)
{
    m_textColor = ColorRefs::ToQColor(color);
    Redraw(redraw);
}

void CXColorStatic::SetBackgroundColor(ColorRef color, bool redraw)
{
    m_backColor = ColorRefs::ToQColor(color);
    Redraw(redraw);
}

void CXColorStatic::SetBold(bool bold, bool redraw)
{
    m_bold = bold;
    // Starting from the widget's font drops a face or size given to SetFont earlier. SetFont keeps
    // the bold flag, so set the boldness first and the font second.
    m_font = font();
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    Redraw(redraw);
}

void CXColorStatic::SetFont(const QFont* font, bool redraw)
{
    if (!font)
        return;
    m_font = *font;
    m_font.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    Redraw(redraw);
}

void CXColorStatic::SetFont(const QString& faceName, int pointSize, bool redraw)
{
    QFont chosen = faceName.isEmpty() ? font() : QFont(faceName.left(31));
    // QFont accepts only point sizes above zero, so zero or less becomes 1.
    chosen.setPointSize(pointSize > 0 ? pointSize : 1);
    SetFont(&chosen, redraw);
}

void CXColorStatic::SetIcon(const QIcon& icon, bool redraw)
{
    m_icon = icon;
    Redraw(redraw);
}

void CXColorStatic::SetMargins(int left, int top)
{
    // Nothing is repainted here; new margins show at the next paint.
    m_leftMargin = left;
    m_topMargin = top;
}

void CXColorStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    if (!m_icon.isNull()) {
        const int size = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
        // With a 32 pixel icon in a 100 by 60 label the centre is (49, 29), so the icon starts at
        // (33, 13).
        const QRect place(rect().center() - QPoint(size / 2, size / 2), QSize(size, size));
        m_icon.paint(&painter, place);
        return;
    }
    const Qt::Alignment align = alignment();
    int flags = align & Qt::AlignHCenter ? Qt::AlignHCenter
                : align & Qt::AlignRight ? Qt::AlignRight
                                         : Qt::AlignLeft;
    flags |= align & Qt::AlignVCenter ? (Qt::AlignVCenter | Qt::TextSingleLine)
                                      : (Qt::AlignTop | Qt::TextWordWrap);
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    // The margins move only the left and top edges, so a left margin of 10 shifts centred text by
    // 5.
    painter.drawText(rect().adjusted(m_leftMargin, m_topMargin, 0, 0), flags, text());
}
