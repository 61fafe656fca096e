// The lanesplit executable.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void PrintHelp()
{
    std::printf("lanesplit %s - a motorbike traffic-racing game\n"
                "\n"
                "Usage: lanesplit [options]\n"
                "\n"
                "  --help        show this text and exit\n"
                "  --version     print the version and exit\n"
                "  --headless    run without a window\n",
        LANESPLIT_VERSION);
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

} // namespace

int main(int argc, char** argv)
{
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("lanesplit %s\n", LANESPLIT_VERSION);
            return 0;
        }
        if (arg == "--headless") {
            headless = true;
            continue;
        }
        std::fprintf(stderr, "lanesplit: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    if (!headless && !HasDisplay()) {
        std::printf("lanesplit: no display found, running a short headless session instead\n");
        headless = true;
    }
    std::printf("lanesplit %s\n", LANESPLIT_VERSION);
    return 0;
}
