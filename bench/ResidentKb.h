#pragma once

#include <cstdio>

// The process's resident memory in KB (4 KB pages), 0 when it cannot be read.
inline long ResidentKb()
{
    long pages = 0, resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return resident * 4;
}
