/*
 * Checks a test-hook line before it is carried out and cuts lines into words. HookLineProblem
 * takes the verb up to the first space, finds its row in kVerbs and passes the rest to
 * ArgumentProblem, which picks the test by the row's Takes value. The table is the single place
 * that ties a verb to its argument rule, so a verb without a row is refused as unknown. Nothing is
 * kept between calls.
 */
#include "app/shell/uicheck/UiCheckArgs.h"

#include <QKeySequence>

#include "app/shell/uicheck/UiCheckCommands.h"

namespace {

// What a verb's arguments must be.
enum class Takes
{
    Nothing,
    Count,        // a whole number from 0 on
    Words,        // at least the verb's least number of words, at most its most
    Text,         // any text but an empty one
    KeySequence,  // a QKeySequence text of known keys
    Command       // a command's name or id (UiCheckCommands.h)
};

struct Verb
{
    // Compared whole and case-sensitively with the line's first word.
    const char* name;
    Takes takes;
    // Read for Takes::Words alone; the other rows leave both bounds at 0.
    int least = 0;
    int most = 0;
};

const Verb kVerbs[] = {
    {"wait-files", Takes::Count},
    {"select", Takes::Words, 1, 1000},
    {"current-point", Takes::Count},
    {"key", Takes::KeySequence},
    {"answer-each", Takes::Words, 2, 1000},
    {"answer-file", Takes::Words, 1, 1000},
    {"fill", Takes::Words, 2, 1000},
    {"command", Takes::Command},
    {"wait-dialog", Takes::Text},
    {"dialog", Takes::Text},
    {"answer", Takes::Text},
    {"report", Takes::Words, 1, 1},
    {"point", Takes::Count},
    {"zoom-active", Takes::Nothing},
    {"snapshot", Takes::Words, 1, 1},
    {"close", Takes::Nothing},
};

bool KnownKeys(const QString& text)
{
    // Text that Qt cannot read may still give a non-empty sequence holding Qt::Key_unknown, so
    // each key is looked at as well.
    const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (keys.isEmpty())
        return false;
    for (int i = 0; i < keys.count(); ++i) {
        if (keys[i].key() == Qt::Key_unknown)
            return false;
    }
    return true;
}

QString ArgumentProblem(const Verb& verb, const QString& argument)
{
    const QStringList words = SplitHookArguments(argument);
    bool number = false;
    switch (verb.takes) {
        case Takes::Nothing:
            return words.isEmpty() ? QString() : QStringLiteral("takes no argument");
        case Takes::Count:
            // toUInt refuses a sign below zero, a fraction and a number too large for unsigned:
            // "0" passes, "-1" and "1.5" do not.
            argument.trimmed().toUInt(&number);
            return number ? QString() : QStringLiteral("needs a whole number");
        case Takes::Words:
            // With bounds 2 and 1000, one word gives "needs 2 to 1000 words"; with 1 and 1, two
            // words give "needs 1 word(s)".
            if (words.size() < verb.least || words.size() > verb.most)
                return verb.least == verb.most
                           ? QStringLiteral("needs %1 word(s)").arg(verb.least)
                           : QStringLiteral("needs %1 to %2 words").arg(verb.least).arg(verb.most);
            return QString();
        case Takes::Text:
            return argument.trimmed().isEmpty() ? QStringLiteral("needs a text") : QString();
        case Takes::KeySequence:
            return KnownKeys(argument.trimmed()) ? QString()
                                                 : QStringLiteral("needs a key sequence");
        case Takes::Command:
            HookCommandId(argument.trimmed(), &number);
            return number ? QString() : QStringLiteral("needs a command's name or number");
    }
    return QString();
}

}  // namespace

QStringList SplitHookArguments(const QString& line)
{
    QStringList words;
    QString word;
    // Kept apart from word's content, so that a quoted empty argument still counts: a "" b gives
    // three words, the middle one empty.
    bool inWord = false;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // A backslash before any other character stays as it is, and outside quotes it is an
            // ordinary character.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                word += line[++i];
            else if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            // A quote may open inside a word and joins it: ab"c d"e is the one word abc de.
            quoted = inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to push it.
    if (inWord)
        words << word;
    return words;
}

QStringList SplitRowPath(const QString& path)
{
    return path.split('/', Qt::SkipEmptyParts);
}

QString HookLineProblem(const QString& line)
{
    const QString trimmed = line.trimmed();
    // Trimmed first, since a leading space would make the verb empty. Only a space ends the verb;
    // a tab would become part of it.
    const QString verb = trimmed.section(' ', 0, 0);
    for (const Verb& known : kVerbs) {
        if (verb == QLatin1String(known.name))
            return ArgumentProblem(known, trimmed.section(' ', 1));
    }
    return QStringLiteral("unknown verb");
}
