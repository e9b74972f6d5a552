/*
 * Shows text loaded from an RTF file or added line by line, and hands clicked web and mail links
 * to an opener. LoadFromFile passes the bytes through Rtf::Read and fills a new document run by
 * run. AddLine notes the selection and scroll position, lets SafeAddLine trim the top and insert,
 * then restores them or follows the end. Positions count the document's characters and are clamped
 * to GetTextLength. InsertString writes at the view's cursor, so SafeAddLine moves that first.
 */
#include "baseui/TnvRichEdit.h"

#include <algorithm>
#include <iterator>

#include <QDesktopServices>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "baseui/ColorRef.h"
#include "baseui/RtfReader.h"
#include "core/InputFile.h"
#include "core/LocalPath.h"

namespace {

// Larger files are no licence text: the read stops there.
const long long kMaxFileBytes = 16 * 1024 * 1024;

QTextCharFormat CharFormat(const Rtf::Run& run)
{
    QTextCharFormat format;
    format.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.format.italic);
    format.setFontUnderline(run.format.underline || !run.link.empty());
    // Odd values keep their half: 25 becomes 12.5 pt.
    format.setFontPointSize(run.format.halfPoints / 2.0);
    if (run.format.hasColor)
        format.setForeground(ColorRefs::ToQColor(run.format.color));
    if (!run.link.empty()) {
        format.setAnchor(true);
        format.setAnchorHref(QString::fromStdWString(run.link));
        // The usual link blue gives way to a colour set in the RTF.
        if (!run.format.hasColor)
            format.setForeground(QColor(0, 0, 238));
    }
    return format;
}

}  // namespace

TnvRichEdit::TnvRichEdit(QWidget* parent)
    : QTextBrowser(parent), m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    // Otherwise QTextBrowser would follow a click itself and replace the shown document; clicks go
    // to AutoLink instead.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { AutoLink(url); });
}

TnvRichEdit::~TnvRichEdit() = default;

bool TnvRichEdit::LoadFromFile(const std::wstring& path)
{
    // By the file system's own bytes, and never from a pipe or device, which could block.
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen())
        return false;
    std::string bytes(static_cast<size_t>(std::min(file.GetSize(), kMaxFileBytes)), '\0');
    const long long read = bytes.empty() ? 0 : file.Read(&bytes[0], bytes.size());
    if (read < 0)
        return false;
    // The read may return less than the size asked for, and the unused zero bytes must not reach
    // the reader.
    bytes.resize(static_cast<size_t>(read));

    auto* document = new QTextDocument(this);
    QTextCursor cursor(document);
    // Paragraph separators start new blocks, while the U+2028 of \line stays a break within its
    // block.
    for (const Rtf::Run& run : Rtf::Read(bytes))
        cursor.insertText(
            QString::fromStdWString(run.text).replace('\n', QChar::ParagraphSeparator),
            CharFormat(run));
    // The view deletes its own first document itself; ours go when replaced.
    QPointer<QTextDocument> previous = m_loaded;
    // The view changes over before the old document is deleted, so it never shows a deleted one.
    // The QPointer is null if that document is already gone, and deleting null does nothing.
    setDocument(document);
    m_loaded = document;
    delete previous.data();
    return true;
}

// True means that the scheme is accepted, even when no opener is set or the opener fails.
bool TnvRichEdit::AutoLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return false;
    if (m_opener)
        m_opener(url);
    return true;
}

// The cursor moves first because showing it can scroll the view; the scroll bar then has the last
// word. ScrollToLastLine keeps the same order.
void TnvRichEdit::ScrollToFirstLine()
{
    MoveCursor(0);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void TnvRichEdit::ScrollToLastLine()
{
    SetSelToEnd();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

int TnvRichEdit::GetTextLength() const
{
    // Qt counts the final paragraph separator, which cannot be removed: an empty document has the
    // count 1 and the length 0.
    return std::max(document()->characterCount() - 1, 0);
}

// A negative end means the end of the text. Both ends are clamped, since QTextCursor ignores a
// position out of range and would leave the wrong selection.
void TnvRichEdit::RemoveText(int from, int to)
{
    QTextCursor cursor(document());
    const int length = GetTextLength();
    cursor.setPosition(std::clamp(from, 0, length));
    cursor.setPosition(to < 0 ? length : std::clamp(to, 0, length), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TnvRichEdit::ClearContents()
{
    RemoveText(0, -1);
}

void TnvRichEdit::SetSelToEnd()
{
    MoveCursor(GetTextLength());
}

void TnvRichEdit::MoveCursor(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, GetTextLength()));
    setTextCursor(cursor);
}

int TnvRichEdit::GetCurPos() const
{
    return textCursor().selectionEnd();
}

std::wstring TnvRichEdit::GetText(int from, int to) const
{
    QTextCursor cursor(document());
    const int length = GetTextLength();
    cursor.setPosition(std::clamp(from, 0, length));
    cursor.setPosition(to < 0 ? length : std::clamp(to, 0, length), QTextCursor::KeepAnchor);
    // Qt returns paragraph breaks as U+2029; swapping them one for one keeps the offsets valid.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, '\n').toStdWString();
}

void TnvRichEdit::BeginUpdate()
{
    // Calls nest, and the outermost pair switches painting. AddLine can thus run inside a caller's
    // own update.
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TnvRichEdit::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the depth never goes negative.
    if (m_updateDepth > 0 && --m_updateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

int TnvRichEdit::InsertString(const std::wstring& text, std::uint32_t effects, std::uint32_t color)
{
    QTextCursor cursor = textCursor();
    QTextCharFormat format;
    format.setFontWeight(effects & EffectBold ? QFont::Bold : QFont::Normal);
    if (color != kDefaultColor)
        format.setForeground(ColorRefs::ToQColor(color));
    else
        format.setForeground(palette().text());
    format.setAnchor((effects & EffectLink) != 0);
    // The characters stay in the document and count in positions, but take almost no room.
    if (effects & EffectHidden)
        format.setFontPointSize(0.1);
    cursor.insertText(QString::fromStdWString(text), format);
    // textCursor() gave a copy, so the view moves past the new text only through this call.
    setTextCursor(cursor);
    return cursor.position();
}

void TnvRichEdit::SetFont(const QFont& font)
{
    document()->setDefaultFont(font);
}

// Called three times as the text grows: at the paragraph's start, after its head and at its end.
// The last call makes a hanging indent: with a head 40 wide, the first line starts at 0 and
// wrapped lines at 40, beneath the text after the head.
void TnvRichEdit::MakeParagraph(PARAGRAPH_POINT point)
{
    const QTextCursor cursor = textCursor();
    if (point == ParagraphStart) {
        m_paragraphStart = cursor.selectionStart();
        return;
    }
    if (point == ParagraphHeadEnd) {
        m_paragraphHead = cursor.selectionEnd() - m_paragraphStart;
        return;
    }
    const int end = cursor.selectionEnd();
    // Without a head, or with nothing after it, there is nothing to align.
    if (m_paragraphHead <= 0 || m_paragraphStart + m_paragraphHead >= end)
        return;
    const QString head =
        QString::fromStdWString(GetText(m_paragraphStart, m_paragraphStart + m_paragraphHead));
    const qreal width = QFontMetricsF(document()->defaultFont()).horizontalAdvance(head);
    QTextCursor paragraph(document());
    paragraph.setPosition(m_paragraphStart);
    paragraph.setPosition(end, QTextCursor::KeepAnchor);
    QTextBlockFormat format;
    format.setLeftMargin(width);
    format.setTextIndent(-width);
    paragraph.mergeBlockFormat(format);
    MoveCursor(end);
}

// Keeps the caller's selection on the same text. Dropping 10 characters and their break turns
// 15..20 into 4..9, and an end inside the dropped line becomes 0.
void TnvRichEdit::DropFirstLine(int& selStart, int& selEnd)
{
    const QTextBlock first = document()->firstBlock();
    const int length = first.length();  // with its line break
    QTextCursor cursor(document());
    cursor.setPosition(0);
    // For the last block the length includes the separator that cannot be removed, hence the
    // minimum.
    cursor.setPosition(std::min(length, GetTextLength()), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    selStart = std::max(selStart - length, 0);
    selEnd = std::max(selEnd - length, 0);
}

void TnvRichEdit::SafeAddLine(int position, const std::wstring& text, int& selStart, int& selEnd,
                              bool link, std::uint32_t color)
{
    // One more for the line break. A text longer than the limit empties the document first, and
    // the loop ends at length 0.
    const int added = static_cast<int>(text.size()) + 1;
    BeginUpdate();
    // Whole lines go from the top until the new one fits; a line longer than the limit is cut.
    while (GetTextLength() > 0 && GetTextLength() + added > kTextLimit)
        DropFirstLine(selStart, selEnd);
    std::wstring line = text.substr(0, static_cast<size_t>(kTextLimit - 1));
    // Dropped lines may have left the position beyond the end. The break goes before the new line,
    // so the first line gets none and the text does not end in an empty one.
    const int at = GetTextLength() == 0 ? 0 : std::min(position, GetTextLength());
    MoveCursor(at);
    InsertString((at > 0 ? L"\n" : L"") + line, link ? std::uint32_t(EffectLink) : 0u, color);
    EndUpdate();
}

void TnvRichEdit::AddLine(const std::wstring& text, bool link, std::uint32_t color)
{
    if (text.empty())
        return;
    // Read before SafeAddLine, which moves the view's cursor and may change the scroll range.
    const QTextCursor cursor = textCursor();
    int selStart = cursor.selectionStart();
    int selEnd = cursor.selectionEnd();
    const int scroll = verticalScrollBar()->value();
    // At the end means a caret after the last character, nothing selected, and the view scrolled
    // fully down.
    const bool atEnd =
        selStart == selEnd && selEnd == GetTextLength() && scroll >= verticalScrollBar()->maximum();
    SafeAddLine(GetTextLength(), text, selStart, selEnd, link, color);
    if (m_followEnd && atEnd) {
        ScrollToLastLine();
        return;
    }
    // SafeAddLine has already shifted both ends for the dropped lines. With m_followEnd off, the
    // same text is selected again and the scroll value returns, limited to the new maximum.
    QTextCursor restored(document());
    restored.setPosition(std::min(selStart, GetTextLength()));
    restored.setPosition(std::min(selEnd, GetTextLength()), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    if (m_followEnd)
        ScrollToLastLine();
    else
        verticalScrollBar()->setValue(std::min(scroll, verticalScrollBar()->maximum()));
}
