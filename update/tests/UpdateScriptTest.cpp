/*
 * Pins the exact text of the updater's instructions, because a separate program reads them, and
 * the empty result for a path that cannot be written.
 */
#include <gtest/gtest.h>

#include "UpdateSite.h"

#include "update/UpdateScript.h"

TEST(UpdateScript, TheUpdatersInstructionsAsItReadsThem)
{
    UpdateScript script;
    // The ampersand here and in the folder below must be escaped, or the file would not be
    // well-formed XML.
    script.update = DescribeFiles({{"Setup & go.run", "x"}});
    script.update.name = L"Brenvolt <1.12.126> & more";
    script.update.info = L"https://example.org/?a=1&b=2";
    script.downloadFolder = L"/home/u/.local/share/Update/ab\u00e9/";
    script.programFolder = L"/opt/Bren & volt/";
    script.programName = L"Brenvolt";
    script.processId = 4321;
    // The download folder and the file name appear joined into one full path.
    EXPECT_EQ(UpdateScriptText(script),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<update>\n"
              "  <name>Brenvolt &lt;1.12.126&gt; &amp; more</name>"
              "<url>https://example.org/?a=1&amp;b=2</url>\n"
              "  <target><dir>/opt/Bren &amp; volt/</dir><filename>Brenvolt</filename></target>\n"
              "  <version><major>1</major><minor>12</minor><build>126</build></version>\n"
              "  <pid>4321</pid>\n"
              "  <files><file "
              "sha256=\"2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881\">"
              "/home/u/.local/share/Update/ab\xC3\xA9/Setup &amp; go.run</file></files>\n"
              "</update>\n");

    // A folder whose bytes are no UTF-8 cannot be named in the file.
    script.programFolder = L"/opt/\xDC80/";
    // 0xDC80 is a lone surrogate and has no UTF-8 form. The result is wholly empty, which
    // InstallUpdates treats as a failure.
    EXPECT_EQ(UpdateScriptText(script), "");
}
