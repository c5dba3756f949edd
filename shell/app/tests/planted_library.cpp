// A library that someone put into DLL/ of the current folder, named like one
// the program loads. Loading it runs its constructor, which leaves a mark in
// the current folder: the program must never load it.
#include <cstdio>

__attribute__((constructor)) static void LeaveMark()
{
    if (std::FILE* mark = std::fopen("planted-library-ran", "w"))
        std::fclose(mark);
}
