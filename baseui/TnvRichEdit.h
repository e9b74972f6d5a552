#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QPointer>
#include <QTextBrowser>

class QUrl;

// A read-only rich text view for two jobs: an RTF document (the licence) whose links open
// outside, and a log view that appends coloured lines and keeps at most kTextLimit
// characters by dropping whole lines from the top. GUI thread only.
class TnvRichEdit : public QTextBrowser
{
    Q_OBJECT

public:
    static constexpr int kTextLimit = 131072;
    // The colour that stands for the default text colour.
    static constexpr std::uint32_t kDefaultColor = 0xFF000000u;
    // Effects of InsertString.
    enum Effects : std::uint32_t
    {
        EffectBold = 0x1,
        EffectLink = 0x20,
        EffectHidden = 0x100,
    };
    enum PARAGRAPH_POINT
    {
        ParagraphStart = 0,
        ParagraphHeadEnd = 1,
        ParagraphEnd = 2,
    };
    // Opens a link; the default hands it to the desktop.
    typedef std::function<bool(const QUrl&)> LinkOpener;

    explicit TnvRichEdit(QWidget* parent = nullptr);
    ~TnvRichEdit() override;

    // Reads an RTF file in place of the content; false, content kept, when it cannot be read.
    bool LoadFromFile(const std::wstring& path);
    // Opens the link when it is http, https or mailto; true when it was handed on.
    bool AutoLink(const QUrl& url);
    void SetLinkOpener(LinkOpener opener) { m_opener = std::move(opener); }

    void ScrollToFirstLine();
    void ScrollToLastLine();
    void RemoveText(int from, int to);
    void ClearContents();
    void SetSelToEnd();
    void MoveCursor(int position);
    int GetCurPos() const;
    // The text of the range (-1: the end); the selection stays.
    std::wstring GetText(int from, int to) const;
    void BeginUpdate();
    void EndUpdate();
    // Inserts at the selection with the effects and colour; returns the position after it.
    int InsertString(const std::wstring& text, std::uint32_t effects, std::uint32_t color);
    void SetFont(const QFont& font);
    // Marks a paragraph's start, the end of its head and its end; at the end, wrapped lines
    // are indented to start under the body.
    void MakeParagraph(PARAGRAPH_POINT point);
    void SetFollowEnd(bool follow) { m_followEnd = follow; }
    int GetTextLength() const;

    // Appends a line (a line break is added) in the colour (kDefaultColor: the default),
    // keeping the user's selection and scroll position unless following the end.
    void AddLine(const std::wstring& text, bool link, std::uint32_t color);

private:
    void SafeAddLine(int position, const std::wstring& text, int& selStart, int& selEnd, bool link,
                     std::uint32_t color);
    void DropFirstLine(int& selStart, int& selEnd);

    LinkOpener m_opener;
    QPointer<QTextDocument> m_loaded;
    bool m_followEnd = false;
    int m_updateDepth = 0;
    int m_paragraphStart = 0;
    int m_paragraphHead = 0;
};
