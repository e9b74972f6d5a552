#pragma once

#include <string>
#include <vector>

// Builds the scene the updater works in: a program folder with a target program, installers
// that log how they were run, and the description that names them.
namespace UpdateFixture {

struct Installer
{
    std::string name;  // file name inside the folder
    int exitCode = 0;
    bool executable = true;
    std::string hash = "right";  // "right", "wrong" or "none" (no sha256 attribute)
};

// A shell script that appends its name and arguments ("name|arg|arg|") as one line to
// logPath and ends with exitCode.
std::string InstallerScript(const std::string& logPath, int exitCode);
// A runnable program carrying the version record "version" (as in "1.12.125"), which appends
// "started" to logPath, or "started after" when afterMarker exists by then.
std::string TargetProgram(const std::string& version, const std::string& logPath,
                          const std::string& afterMarker = "");
// Writes an executable (mode 0700) or plain (0600) file.
void WriteFile(const std::string& path, const std::string& content, bool executable);

// Writes the installers into folder and returns the <files> element naming them by full path
// (empty file elements when there are none).
std::string WriteInstallers(const std::string& folder, const std::vector<Installer>& installers,
                            const std::string& logPath);
// A whole description: the update's version, the target folder and file name, the pid line
// ("" for none) and the files element.
std::string Description(const std::string& version, const std::string& dir,
                        const std::string& filename, const std::string& files, int pid = 0);

// The lines of a log file, without their ends.
std::vector<std::string> Lines(const std::string& path);

}  // namespace UpdateFixture
