// The readers of translation files: the resource table's translation and the common string
// table.
#include "commonui/TranslationFile.h"
#include "commonui/XmlResources.h"
#include "fuzz/FuzzFile.h"

namespace {

// A table of its own per input: the process-wide one reads its file only once.
class FreshTable : public XmlResources
{
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("xml");
    file.Write(data, size);
    ResourceOverlay overlay;
    TranslationFile::Read(file.GetPath(), overlay);
    FreshTable table;
    table.SetFile(file.GetPath());
    table.LoadStr(60014);
    return 0;
}
