/*
 * Gathers characters into a line, has it parsed into the reused m_sentence and lets the handler
 * found by key write into m_working. The buffer and string overloads of Parse go through Feed,
 * which handles long runs itself but leaves "$" and line feeds to the single-character Parse, so
 * lines end in one place, EndLine. What a handler stores stays in m_working from sentence to
 * sentence.
 */
#include "gps/NmeaParser.h"

#include <cstring>

#include "gps/NmeaHandler.h"

namespace {

// The longest line a sentence may have, line feed included.
const size_t MAX_LINE = 120;

}  // namespace

NmeaParser::NmeaParser()
{
    m_line.reserve(MAX_LINE);
}

bool NmeaParser::Parse(char c)
{
    switch (m_state) {
        case WAITING:
            if (c == '$') {
                m_line.assign(1, c);
                m_state = COLLECTING;
            }
            return false;
        case COLLECTING:
            if (c == '\n')
                return EndLine();
            m_line += c;
            // 119 characters are the most a line may hold here: the line feed then makes 120,
            // which NmeaSentence still accepts.
            if (m_line.size() >= MAX_LINE) {  // no room left for the line feed
                m_line.clear();
                m_state = SKIPPING;
            }
            return false;
        case SKIPPING:
            if (c == '\n')
                m_state = WAITING;
            return false;
        default:
            Reset();
            return false;
    }
}

bool NmeaParser::Parse(const char* buffer, int length, int& position)
{
    if (buffer == nullptr || length <= 0 || position < 0)
        return false;
    size_t at = static_cast<size_t>(position);
    const bool published = Feed(buffer, static_cast<size_t>(length), at);
    position = static_cast<int>(at);
    return published;
}

bool NmeaParser::Parse(const std::string& text, unsigned int& position)
{
    size_t at = position;
    const bool published = Feed(text.data(), text.size(), at);
    position = static_cast<unsigned int>(at);
    return published;
}

// Does what feeding the characters one by one would do, a run at a time.
bool NmeaParser::Feed(const char* data, size_t size, size_t& position)
{
    while (position < size) {
        const char* from = data + position;
        const size_t left = size - position;
        if (m_state == WAITING || m_state == SKIPPING) {
            const char* found =
                static_cast<const char*>(std::memchr(from, m_state == WAITING ? '$' : '\n', left));
            // With nothing found the rest is dropped in one step. The result of Parse is not
            // needed: a "$" while waiting or a line feed while skipping publishes nothing.
            position = found ? static_cast<size_t>(found - data) : size;
            if (found)
                Parse(data[position++]);
            continue;
        }
        if (m_state != COLLECTING) {
            Reset();
            continue;
        }
        size_t run = 0;
        while (run < left && from[run] != '\n' && from[run] != '\0')
            ++run;
        // The same limit as in Parse(char): 100 characters held and a run of 19 still fit, a run
        // of 20 does not.
        if (m_line.size() + run >= MAX_LINE) {
            m_line.clear();
            m_state = SKIPPING;
        } else {
            m_line.append(from, run);
        }
        position += run;
        if (position < size) {
            const char c = data[position++];
            if (c != '\0' && Parse(c))
                return true;
        }
    }
    return false;
}

void NmeaParser::Reset()
{
    m_state = WAITING;
    m_line.clear();
}

bool NmeaParser::RegisterHandler(NmeaHandler* handler)
{
    if (handler == nullptr)
        return false;
    const std::string key = handler->IsProprietary()
                                ? handler->GetManufacturerID() + handler->GetType()
                                : handler->GetType();
    if (key.empty())
        return false;
    // The bare pointer is stored, and a copied parser shares it, so the handler must outlive them
    // all.
    m_handlers[key] = handler;
    return true;
}

bool NmeaParser::EndLine()
{
    m_line += '\n';
    // A handler that returns false publishes nothing, but what it stored remains: GSV message 1 of
    // 3 leaves its satellites here for message 3 to publish.
    const bool handled = Process(m_line) && m_working.flags != 0;
    if (handled) {
        m_published = m_working;
        m_working.flags = 0;
    }
    Reset();
    return handled;
}

bool NmeaParser::Process(const std::string& line)
{
    if (!m_sentence.Parse(line))
        return false;
    // The key must be built as in RegisterHandler: "$PTNL,GGK" has manufacturer "TNL" and no type,
    // hence "TNL".
    const auto entry = m_sentence.IsProprietary()
                           ? m_handlers.find(m_sentence.m_manufacturerId + m_sentence.m_type)
                           : m_handlers.find(m_sentence.m_type);
    if (entry == m_handlers.end() || entry->second == nullptr)
        return false;
    return entry->second->Process(m_sentence, m_working);
}
