/*
 * Creates the files the updater tests work on: shell scripts that act as installers and as the
 * installed program, and the XML description that names them. The scripts append what they were
 * called with to a log, and Lines reads it back for comparison. WriteInstallers returns the
 * "files" part, which Description then sets into the whole document.
 */
#include "updater/tests/UpdateFixture.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sstream>

#include "core/LocalPath.h"
#include "testsupport/TestFiles.h"
#include "updater/FileSha256.h"

namespace UpdateFixture {

namespace {

// Single-quoted for sh, so a path with blanks or quotes stays one word.
std::string Quoted(const std::string& text)
{
    // A single quote cannot be escaped inside single quotes, so the string is closed, a \' added
    // and the string opened again: a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string VersionXml(const std::string& version)
{
    // "1.12.126" is split at its dots; a part that is missing leaves its element empty.
    std::istringstream parts(version);
    std::string major, minor, build;
    std::getline(parts, major, '.');
    std::getline(parts, minor, '.');
    std::getline(parts, build, '.');
    return "<version><major>" + major + "</major><minor>" + minor + "</minor><build>" + build +
           "</build></version>";
}

std::string XmlText(const std::string& text)
{
    // Working character by character keeps the "&" of an entity just added from being escaped
    // again.
    std::string escaped;
    for (char c : text)
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
    return escaped;
}

}  // namespace

std::string InstallerScript(const std::string& logPath, int exitCode)
{
    // The shell's printf repeats its format until the arguments run out, so each word gets its own
    // "|", and the echo ends the line. Appending keeps the lines of several installers in the
    // order they ran.
    return "#!/bin/sh\nprintf '%s|' \"$(basename \"$0\")\" \"$@\" >> " + Quoted(logPath) +
           "\necho >> " + Quoted(logPath) + "\nexit " + std::to_string(exitCode) + "\n";
}

std::string TargetProgram(const std::string& version, const std::string& logPath,
                          const std::string& afterMarker)
{
    std::string script = "#!/bin/sh\n";
    // With a marker given, the log tells whether that file already existed when the program
    // started.
    if (afterMarker.empty())
        script += "echo started >> " + Quoted(logPath) + "\n";
    else
        script += "if [ -e " + Quoted(afterMarker) + " ]; then echo started after >> " +
                  Quoted(logPath) + "; else echo started >> " + Quoted(logPath) + "; fi\n";
    // Must come before the version record, so that the shell ends without trying to run the record
    // as a command.
    script += "exit 0\n";
    // The closing zero byte is added as a string of length one, since a "\0" literal would add
    // nothing.
    return script + "BRV-VERSION-RECORD:" + version + ".0" + std::string(1, '\0');
}

void WriteFile(const std::string& path, const std::string& content, bool executable)
{
    TestFiles::Write(path, content);
    // ASSERT_EQ returns from the function on failure, which works only in one returning void. Mode
    // 0600 makes a script that can be read and hashed but not started.
    ASSERT_EQ(chmod(path.c_str(), executable ? 0700 : 0600), 0) << path;
}

std::string WriteInstallers(const std::string& folder, const std::vector<Installer>& installers,
                            const std::string& logPath)
{
    // Without a file element a description does not load: an update without installers
    // names empty ones.
    std::string files = installers.empty() ? "<files><file/><file> </file>" : "<files>";
    for (const Installer& installer : installers) {
        const std::string path = folder + "/" + installer.name;
        WriteFile(path, InstallerScript(logPath, installer.exitCode), installer.executable);
        // Taken after the file is written, so it covers the final content.
        std::string hash = FileSha256(LocalPath::ToWide(path));
        // Changing one digit keeps the hash well formed but certain to differ; "none" below leaves
        // the attribute out.
        if (installer.hash == "wrong")
            hash[0] = hash[0] == '0' ? '1' : '0';
        const std::string attribute = installer.hash == "none" ? "" : " sha256=\"" + hash + "\"";
        files += "<file" + attribute + ">" + XmlText(path) + "</file>";
    }
    return files + "</files>";
}

std::string Description(const std::string& version, const std::string& dir,
                        const std::string& filename, const std::string& files, int pid)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update><name>Brenvolt</name>"
        "<url>https://example.invalid/</url><target><dir>" +
        XmlText(dir) + "</dir><filename>" + XmlText(filename) + "</filename></target>" +
        VersionXml(version);
    // A pid of 0 leaves the element out, and its absence reads back as 0.
    if (pid != 0)
        xml += "<pid>" + std::to_string(pid) + "</pid>";
    return xml + files + "</update>\n";
}

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream text(TestFiles::Read(path));
    // The newline that ends the last entry does not produce an extra empty line.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace UpdateFixture
