// A stand-in of an installed program for the install-time program's tests: it runs until it is ended.
// With "--ignore-term" it ignores the request to end, as a program that hangs would. It says "ready"
// once its signal handling is in place.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--ignore-term") == 0)
        std::signal(SIGTERM, SIG_IGN);
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        pause();
}
