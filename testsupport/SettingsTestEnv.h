#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

// Points the settings store at a fresh folder for each test.
class SettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_configHome = TestPaths::MakeTempDir();
        setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
    }

    std::string StoreFile() const { return m_configHome + "/Tarnuvell/Brenvolt.conf"; }
    const std::string& ConfigHome() const { return m_configHome; }

    void WriteStoreFile(const std::string& bytes) const
    {
        std::filesystem::create_directories(m_configHome + "/Tarnuvell");
        TestFiles::Write(StoreFile(), bytes);
    }

    std::string ReadStoreFile() const { return TestFiles::Read(StoreFile()); }

    // Runs body in a child process; its result is the child's exit status (0 for true).
    static pid_t Spawn(const std::function<bool()>& body)
    {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body() ? 0 : 1);
        return pid;
    }
    static bool Succeeded(pid_t pid)
    {
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
    static bool InChild(const std::function<bool()>& body) { return Succeeded(Spawn(body)); }

private:
    std::string m_configHome;
};
