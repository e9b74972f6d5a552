/*
 * Tests a reader that turns RTF bytes into formatted text runs, and the rich edit control that
 * shows such documents and also serves as a log. The reader tests compare the joined text of the
 * runs, for a normal sample as well as for broken and very large input. The control tests load
 * files from a temporary folder, record opened links instead of opening them, and check that the
 * log stays under its limit.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "baseui/RtfReader.h"
#include "baseui/TnvRichEdit.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

const char kSample[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\*\\generator Writer;}"
    "{\\info{\\title Licence}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
    "\\fs20 Plain {\\b bold\\b0} {\\cf1 red} caf\\'e9 \\uc1\\u8364?uro\\par "
    "{\\field{\\*\\fldinst {HYPERLINK \"https://example.org/licence\"}}{\\fldrslt {\\ul site}}}"
    " and \\{braces\\} \\\\ {\\pict\\pngblip 89504e47}\\line next www and "
    "https://tarnuvell.example/x.\\par}";

std::wstring TextOf(const std::vector<Rtf::Run>& runs)
{
    std::wstring text;
    for (const Rtf::Run& run : runs)
        text += run.text;
    return text;
}

// Finds the first run whose whole text matches, so it also proves where a run starts and ends. The
// pointer aims into the caller's vector and is null without a match, hence the ASSERT before each
// use.
const Rtf::Run* RunWith(const std::vector<Rtf::Run>& runs, const std::wstring& text)
{
    for (const Rtf::Run& run : runs)
        if (run.text == text)
            return &run;
    return nullptr;
}

TEST(RtfReader, ReadsTextFormatsAndLinks)
{
    const std::vector<Rtf::Run> runs = Rtf::Read(kSample);
    EXPECT_EQ(TextOf(runs),
              L"Plain bold red caf\u00e9 \u20acuro\nsite and {braces} \\ \u2028next "
              L"www and https://tarnuvell.example/x.\n");
    const Rtf::Run* bold = RunWith(runs, L"bold");
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->format.bold);
    EXPECT_EQ(bold->format.halfPoints, 20);
    const Rtf::Run* red = RunWith(runs, L"red");
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->format.hasColor);
    // The reader returns colours with red in the lowest byte, so 0x0000FF is pure red.
    EXPECT_EQ(red->format.color, 0x0000FFu);
    EXPECT_FALSE(red->format.bold);
    const Rtf::Run* site = RunWith(runs, L"site");
    ASSERT_TRUE(site);
    EXPECT_EQ(site->link, L"https://example.org/licence");
    EXPECT_TRUE(site->format.underline);
    const Rtf::Run* url = RunWith(runs, L"https://tarnuvell.example/x");
    ASSERT_TRUE(url) << "the URL in plain text, without its full stop";
    EXPECT_EQ(url->link, url->text);
}

TEST(RtfReader, HostileInputEndsAndKeepsTheReadableText)
{
    // A reader that calls itself for each brace could exhaust the stack on this depth. The field
    // further down aims at memory: copying its 4,000 characters into 200,000 groups would take 800
    // MB.
    const std::string nested = std::string(100000, '{') + "deep" + std::string(100000, '}');
    // Every group inherits the long instruction of its field.
    const std::string deepField = "{{\\fldinst " + std::string(4000, 'a') +
                                  std::string(200000, '{') + std::string(200000, '}') + "}tail}";
    std::string mails;
    // Thousands of link starts in one run of text make a link search slow if it goes back to the
    // beginning for each of them.
    for (int i = 0; i < 50000; ++i)
        mails += "mailto:m ";
    struct Row
    {
        std::string input;
        std::wstring text;
    };
    const Row rows[] = {
        {"{\\rtf1 open {\\b never closed", L"open never closed"},
        {"}}}{\\rtf1 extra}}}} closing", L"extra closing"},
        {nested, L"deep"},
        {deepField, L"tail"},
        {"{\\rtf1 " + mails + "}", String::Utf8ToWide(mails)},
        {"{\\rtf1 a\\u99999999?b\\u-3913?c}", L"a\ufffdb\uf0b7c"},
        {"{\\rtf1 cut \\'e", L"cut \u000e"},
        {"{\\rtf1 x\\bin99999999999 \x01\x02\x03", L"x"},
        {"{\\rtf1 y\\bin3 }}}z}", L"yz"},
        {std::string("{\\rtf1 j\0u\x01n\x7f"
                     "k}",
                     15),
         L"jun\u007fk"},
        {"{\\rtf1 \\verylongcontrolwordthatgoesonandonandonandon123456789012345 t}", L"t"},
    };
    // Some inputs are hundreds of thousands of bytes long, so a failure prints just the start.
    for (const Row& row : rows)
        EXPECT_EQ(TextOf(Rtf::Read(row.input)), row.text) << row.input.substr(0, 60);
}

class RichEditTest : public testing::Test
{
protected:
    std::wstring Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_folder + "/" + name;
        TestFiles::Write(path, bytes);
        return String::Utf8ToWide(path);
    }

    // Each test gets a fixture object of its own, and with it a new folder and an empty control.
    std::string m_folder = TestPaths::MakeTempDir();
    TnvRichEdit m_edit;
};

TEST_F(RichEditTest, LoadShowsTheDocumentWithOneAnchor)
{
    ASSERT_TRUE(m_edit.LoadFromFile(Write("licence.rtf", kSample)));
    const QString text = m_edit.document()->toPlainText();
    EXPECT_TRUE(text.startsWith("Plain bold red caf\u00e9 \u20acuro\nsite and {braces}"))
        << text.toStdString();
    std::vector<QString> anchors;
    // Neighbouring text with the same format forms one fragment, so a link that is split or marked
    // twice would show up as an extra entry. The bare word www in the sample must not become an
    // anchor.
    for (QTextBlock block = m_edit.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                anchors.push_back(it.fragment().charFormat().anchorHref());
    EXPECT_EQ(anchors,
              (std::vector<QString>{"https://example.org/licence", "https://tarnuvell.example/x"}));
    // charFormat describes the character before the cursor, so the cursor goes one past the b to
    // read the format of the bold word.
    QTextCursor cursor(m_edit.document());
    cursor.setPosition(text.indexOf("bold") + 1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);

    // A missing file is false and keeps what is shown.
    EXPECT_FALSE(m_edit.LoadFromFile(String::Utf8ToWide(m_folder + "/missing.rtf")));
    // An empty path counts as a failed load too, and the document stays.
    EXPECT_FALSE(m_edit.LoadFromFile(L""));
    EXPECT_EQ(m_edit.document()->toPlainText(), text);
}

TEST_F(RichEditTest, LoadOpensAnyFileNameAndRefusesAPipe)
{
    // A name that is no UTF-8 opens the file it names.
    const std::string odd = m_folder +
                            "/licen\xE7"
                            "e.rtf";
    TestFiles::Write(odd, "{\\rtf1 odd name}");
    // The byte E7 is not valid UTF-8 here, so the path goes through LocalPath::ToWide and not
    // through the conversion that Write uses.
    ASSERT_TRUE(m_edit.LoadFromFile(LocalPath::ToWide(odd)));
    EXPECT_EQ(m_edit.document()->toPlainText(), "odd name");
    // A pipe without a writer would block a plain read for ever.
    const std::string pipe = m_folder + "/pipe.rtf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The load has to return false without waiting for a writer, and the document loaded before
    // stays on show.
    EXPECT_FALSE(m_edit.LoadFromFile(LocalPath::ToWide(pipe)));
    EXPECT_EQ(m_edit.document()->toPlainText(), "odd name");
}

TEST_F(RichEditTest, OnlyWebAndMailLinksOpen)
{
    std::vector<QUrl> opened;
    m_edit.SetLinkOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* url : {"https://example.org", "http://example.org", "mailto:a@example.org"})
        EXPECT_TRUE(m_edit.AutoLink(QUrl(url))) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", ""})
        EXPECT_FALSE(m_edit.AutoLink(QUrl(url))) << url;
    // Counted after the refused addresses, so it also shows that none of them reached the opener.
    EXPECT_EQ(opened.size(), 3u);
    // A click on an anchor goes the same way.
    emit m_edit.anchorClicked(QUrl("file:///etc/passwd"));
    emit m_edit.anchorClicked(QUrl("https://example.org/x"));
    // One more than before: the file link was refused here as well and the web link passed.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened.back(), QUrl("https://example.org/x"));
}

TEST_F(RichEditTest, LogKeepsTheLimitByDroppingWholeLinesAndMovesTheSelection)
{
    const std::wstring line(999, L'x');  // 1,000 characters with its line break
    // Each line starts with the last digit of its number, which tells later which line has become
    // the first.
    for (int i = 0; i < 131; ++i)
        m_edit.AddLine(std::to_wstring(i % 10) + line.substr(1), false, TnvRichEdit::kDefaultColor);
    // The 131 lines take 1,000 characters each, less the break that the last line doesn't have.
    EXPECT_EQ(m_edit.GetTextLength(), 131 * 1000 - 1);
    // The user selected characters 1500..1600 (in the second line).
    QTextCursor cursor(m_edit.document());
    cursor.setPosition(1500);
    cursor.setPosition(1600, QTextCursor::KeepAnchor);
    m_edit.setTextCursor(cursor);
    // Adds 100 characters and a line break, which would make 131,100 in all. That is over the
    // limit, so the oldest line has to go and the text now starts with the 1 of the second line.
    m_edit.AddLine(std::wstring(92, L'r') + L"red line", false, 0x0000FF);
    EXPECT_LE(m_edit.GetTextLength(), TnvRichEdit::kTextLimit);
    EXPECT_EQ(m_edit.GetText(0, 1), L"1") << "the first line went";
    // The dropped line took 1,000 characters with its break, so the selection moves from
    // 1500..1600 to 500..600 and still covers the same text.
    EXPECT_EQ(m_edit.textCursor().selectionStart(), 500);
    EXPECT_EQ(m_edit.textCursor().selectionEnd(), 600);
    // An end of -1 reads up to the end of the text.
    EXPECT_EQ(m_edit.GetText(m_edit.GetTextLength() - 8, -1), L"red line");
    QTextCursor red(m_edit.document());
    red.setPosition(m_edit.GetTextLength() - 2);
    EXPECT_EQ(red.charFormat().foreground().color(), QColor(255, 0, 0));
    // GetText leaves the selection alone.
    EXPECT_EQ(m_edit.GetText(0, 3), L"1xx");
    EXPECT_EQ(m_edit.textCursor().selectionStart(), 500);
    m_edit.ClearContents();
    EXPECT_EQ(m_edit.GetTextLength(), 0);
}

}  // namespace
