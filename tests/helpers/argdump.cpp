// Test helper: prints its argv[0] and arguments, each followed by a NUL byte,
// so a test sees exactly the bytes it was started with. ARGDUMP_REPEAT=n
// prints them n times; ARGDUMP_EXIT=n ends with status n.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const char* repeat = std::getenv("ARGDUMP_REPEAT");
    const long times = repeat ? std::strtol(repeat, nullptr, 10) : 1;
    for (long t = 0; t < times; ++t)
        for (int i = 0; i < argc; ++i)
            std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, stdout);
    const char* status = std::getenv("ARGDUMP_EXIT");
    return status ? std::atoi(status) : 0;
}
