/*
 * Supplies what the download tests share: a recorder that acts as the downloader's callback, and a
 * fixture that joins it to a server, a log and statistics of its own. One mutex guards both the
 * recorded notifications and the queued answers, so the recorder can be called and read from
 * different threads.
 */
#include "DownloadFixture.h"

#include <cstdlib>
#include <filesystem>

#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

int NotificationRecorder::operator()(const DownloadTaskInfo& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(info);
    // Other states do not use up an answer: with {0, 0, 1} queued, the connected notification gets
    // 1 and the queue stays whole.
    if (info.state != DownloadTaskInfo::Receiving || m_answers.empty())
        return 1;
    const int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

std::vector<DownloadTaskInfo> NotificationRecorder::Seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void NotificationRecorder::AnswerReceiving(std::vector<int> answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers = std::move(answers);
}

void NotificationRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.clear();
    m_answers.clear();
}

DownloadTest::DownloadTest()
    : logFolder(TestPaths::MakeTempDir()),
      log(boost::make_shared<TnvLogFile>(String::Utf8ToWide(logFolder).c_str(), L"download",
                                         nullptr)),
      stats(boost::make_shared<ClientInetStats>(L"Test")),
      downloader(log, stats)
{
    // Passed by reference because the mutex makes the recorder uncopyable, and the tests must read
    // the same object the downloader calls. It is already constructed here, although declared
    // after the downloader.
    downloader.callback = std::ref(recorder);
}

std::string DownloadTest::LogText() const
{
    std::string text;
    // Directory order is unspecified, so with several files the text is joined in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(logFolder))
        text += TestFiles::Read(entry.path().string());
    return text;
}

std::string DownloadTest::Text(const ByteArray& data)
{
    return data.Size() > 0 ? std::string(reinterpret_cast<const char*>(data.Addr()),
                                         static_cast<std::size_t>(data.Size()))
                           : std::string();
}

std::string DownloadTest::Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes; i / 251 breaks that up, so a block shifted by 1024
    // bytes is noticed. Byte 0 is 0, while byte 1024 is 7172 & 0xFF = 4.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}
