// Shared libraries opened by path, their exported symbols, and the library
// that holds a given address.
#pragma once

#include <string>

namespace os {

using LibraryHandle = void*;

// Opens the library with every symbol bound now and kept to itself; null with
// the system's reason in error when it cannot be opened.
LibraryHandle OpenLibrary(const std::string& path, std::string& error);
// The exported symbol's address; null when the library has none of that name.
void* LibrarySymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);
// The path of the loaded library (or program) that holds address; empty when none does.
std::string LibraryPathOf(const void* address);

}  // namespace os
