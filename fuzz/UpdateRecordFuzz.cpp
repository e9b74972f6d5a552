// The ready record of a downloaded update: any bytes give a record or none, never a crash, and
// a record read is written again so that it reads back the same.
#include <cstdlib>
#include <string>

#include "update/UpdateRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    UpdateManifest read;
    if (!UpdateRecord::Read(bytes, read))
        return 0;
    UpdateManifest again;
    if (!UpdateRecord::Read(UpdateRecord::Write(read), again) || !(again == read))
        std::abort();
    return 0;
}
