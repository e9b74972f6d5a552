#pragma once

// Sets a flag for the lifetime of the guard and clears it however the scope ends, an
// exception included; for re-entry guards of handlers that may run nested.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};
