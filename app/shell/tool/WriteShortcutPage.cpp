// Writes the keyboard-shortcut page rendered from the program's resources: to the file given,
// or to the standard output.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/shell/frame/ShortcutPage.h"
#include "app/shell/startup/ShellResources.h"

int main(int argc, char** argv)
{
    RegisterProgramResources();
    const std::string page = ShortcutPage::Render(ShortcutPage::Load());
    if (argc < 2) {
        std::cout << page;
        return std::cout ? 0 : 1;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << page;
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
